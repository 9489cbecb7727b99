/*
 * Loads the level database and registers the playable scene, whose builder assembles the board
 * camera, HUD, controllers and screens. The first RegisterGameScene overload loads the data and
 * passes it to the second, which stores a builder that shares ownership of it. When the scene is
 * built, BuildGameScene creates the parts in a fixed order, because later ones take references to
 * earlier ones: the HUD needs the camera, and the slots controller needs the HUD's slots.
 */
#include "app/game_scene.h"

#include <memory>
#include <string>

#include "game/camera_behavior.h"
#include "game/game_controller.h"
#include "game/level_controller.h"
#include "game/level_database.h"
#include "game/level_database_loader.h"
#include "game/match_burst.h"
#include "game/module_initialiser.h"
#include "game/slots_controller.h"
#include "game/ui_touch_handler.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "screens/back/back_button.h"
#include "screens/daily/daily_screen_builder.h"
#include "screens/hud/hud_builder.h"
#include "screens/level_selection/level_selection_builder.h"
#include "screens/menu/main_menu_builder.h"
#include "screens/pause/pause_screen_builder.h"
#include "screens/popups/ui_controller_builder.h"
#include "screens/results/result_screens_builder.h"
#include "screens/store/store_screen_builder.h"

namespace Varnex {
namespace {

const Engine::Color BoardBackground = Engine::Color::FromBytes(250, 236, 214);

Engine::ParticleSystem& BuildConfetti(Engine::World& world, const std::string& name,
                                      const Engine::Vector3& direction) {
    Engine::GameObject& object = world.CreateObject(name);
    // Sizes, speeds and gravity are scaled by the effect's scale, which the board camera sets to
    // half its view height: small pieces that drift across the board rather than shoot past it.
    Engine::ParticleBurst burst;
    burst.count = 80;
    burst.direction = direction;
    burst.speedMin = 2.5f;
    burst.speedMax = 5.0f;
    burst.sizeMin = 0.06f;
    burst.sizeMax = 0.12f;
    // Pulls against the positive z of both directions, so the pieces rise and then sink back down
    // the screen.
    burst.gravity = {0.0f, 0.0f, -3.0f};
    return object.AddComponent<Engine::ParticleSystem>(burst);
}

Engine::Camera& BuildBoardCamera(Engine::World& world) {
    Engine::GameObject& object = world.CreateObject("Board Camera");
    auto& camera = object.AddComponent<Engine::Camera>();
    // The particle systems are built before CameraBehavior, which receives pointers to both. The
    // left one heads towards positive x and the right one towards negative x, so they meet over
    // the board.
    camera.SetClearColor(BoardBackground);
    // The confetti flies up the screen and inwards from both sides of the board.
    Engine::ParticleSystem& left = BuildConfetti(world, "Left Confetti", {0.6f, 0.0f, 1.0f});
    Engine::ParticleSystem& right = BuildConfetti(world, "Right Confetti", {-0.6f, 0.0f, 1.0f});
    object.AddComponent<CameraBehavior>(camera, &left, &right);
    return camera;
}

// Every screen of the game scene besides the HUD and the result screens builds itself here, once
// the board, the HUD and the result screens exist.
void BuildScreens(Engine::World& world) {
    MainMenuBuilder::Build(world);
    LevelSelectionBuilder::Build(world);
    DailyScreenBuilder::Build(world);
    PauseScreenBuilder::Build(world);
    StoreScreenBuilder::Build(world);
    UIControllerBuilder::Build(world);
    world.CreateObject("Back Button").AddComponent<BackButton>();
}

// Takes the database by reference and passes it on to two controllers; the builder that calls this
// keeps the owning pointer.
void BuildGameScene(Engine::World& world, const LevelDatabase& levels) {
    // Runs ahead of every object of the scene, so the parts created below find the modules
    // initialised.
    ModuleInitialiser::Init(world);
    Engine::Camera& camera = BuildBoardCamera(world);
    HudBuilder::Result hud = HudBuilder::Build(world, camera);
    // The touch handler goes on the element the HUD offers for taps, so the HUD has to be built
    // first.
    hud.tapReceiver.AddComponent<UITouchHandler>();
    world.CreateObject("Level Controller").AddComponent<LevelController>(levels);
    world.CreateObject("Slots Controller").AddComponent<SlotsController>(hud.slots);
    Engine::GameObject& burst = world.CreateObject("Match Burst");
    // The inner call runs first: the particle system is added to the object, and MatchBurst then
    // receives a reference to it.
    burst.AddComponent<MatchBurst>(burst.AddComponent<Engine::ParticleSystem>());
    ResultScreensBuilder::Build(world);
    BuildScreens(world);
    // Created last, when the board, the controllers and every screen already exist.
    world.CreateObject("Game Controller").AddComponent<GameController>(levels);
}

}  // namespace

bool RegisterGameScene(Engine::World& world, int index) {
    LevelDatabaseLoad load = LevelDatabaseLoader::Load(world.GetResources());
    // On failure nothing is registered under `index`; the caller learns of it only through the log
    // and the false result.
    if (!load.Ok()) {
        Engine::Log::Error("Varnex: the level database cannot be read; the game cannot start");
        return false;
    }
    // Hands over the only use of the loaded database here; `load` must not be read after this.
    RegisterGameScene(world, index, std::move(load.database));
    return true;
}

void RegisterGameScene(Engine::World& world, int index, std::shared_ptr<const LevelDatabase> levels) {
    // The lambda holds a copy of the shared pointer, so the levels live as long as the registered
    // builder, even if the caller drops its own. This matters because the scene itself receives
    // only a reference.
    world.Scenes().Register(index, std::string(GameSceneName),
                            [levels](Engine::World& scene) { BuildGameScene(scene, *levels); });
}

}  // namespace Varnex
