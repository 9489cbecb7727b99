/*
 * Assembles a playable game scene on a small generated database and drives it as a player would,
 * with pointer events and frames of a sixtieth of a second. Build must run first, then StartLevel
 * before tiles are tapped. Presses and taps queue their events and tick once to deliver them,
 * while longer waits go through AdvanceUntil, which is bounded in game time so that a condition
 * that never holds cannot hang a test.
 */
#include "screens/hud/play_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/camera_behavior.h"
#include "game/game_controller.h"
#include "game/level_controller.h"
#include "game/level_database_loader.h"
#include "game/matchable_object_behavior.h"
#include "game/module_initialiser.h"
#include "game/slots_controller.h"
#include "game/tile_template.h"
#include "game/ui_touch_handler.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/canvas.h"
#include "screens/hud/game_canvas_behavior.h"
#include "screens/hud/hud_builder.h"
#include "screens/level_selection/level_selection_builder.h"
#include "screens/menu/main_menu_behavior.h"
#include "screens/menu/main_menu_builder.h"
#include "screens/pause/pause_screen_builder.h"
#include "screens/results/result_screens_builder.h"
#include "screens/store/store_screen_builder.h"

namespace Varnex {
namespace {

constexpr const char* Pictures[] = {"🍎", "⭐", "🍀", "🔔", "🎈", "🐟", "🌙", "🍄", "⚽"};

// Fills cells row by row from the first: size 3 with 6 filled gives two full rows and an empty
// one.
Layer FilledLayer(int size, int filled) {
    Layer layer;
    for (int y = 0; y < size; ++y) {
        LayerRow row;
        for (int x = 0; x < size; ++x) {
            row.cells.push_back(y * size + x < filled);
        }
        layer.rows.push_back(row);
    }
    return layer;
}

}  // namespace

std::unique_ptr<LevelDatabase> PlayScene::Database(int levels, int triples, int kinds) {
    auto database = std::make_unique<LevelDatabase>();
    for (int kind = 0; kind < kinds; ++kind) {
        MatchableObject object;
        object.name = "kind" + std::to_string(kind);
        object.tileTemplate = std::string(LevelDatabaseLoader::DefaultTileTemplate);
        // Pictures repeat after the ninth kind, so kind 9 looks like kind 0 but still has its own
        // name.
        object.picture = Engine::Sprite::FromEmoji(object.name, Pictures[kind % std::size(Pictures)]);
        database->matchableObjects.push_back(object);
    }
    // The side of the smallest square that holds all the tiles: four triples are 12 tiles, the
    // root is about 3.46, and a side of 4 leaves 4 of the 16 cells empty.
    const int size = static_cast<int>(std::ceil(std::sqrt(3.0 * triples)));
    for (int id = 0; id < levels; ++id) {
        Level level;
        level.firstLayerSize = size;
        level.layers.push_back(FilledLayer(size, 3 * triples));
        database->levels.push_back(level);
    }
    return database;
}

PlayScene::PlayScene(std::unique_ptr<LevelDatabase> levels) : database(std::move(levels)) {}

PlayScene::~PlayScene() = default;

void PlayScene::Build() {
    ModuleInitialiser::Init(world);
    // Database gives each kind this same template name, so it has to be registered before a board
    // is made from it.
    TileTemplate::Register(world.GetResources(), LevelDatabaseLoader::DefaultTileTemplate);
    Engine::GameObject& cameraObject = world.CreateObject("Board Camera");
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    auto& left = world.CreateObject("Left Confetti").AddComponent<Engine::ParticleSystem>();
    auto& right = world.CreateObject("Right Confetti").AddComponent<Engine::ParticleSystem>();
    cameraObject.AddComponent<CameraBehavior>(camera, &left, &right);
    // Building the HUD needs the board camera and returns the tap receiver and the slots that the
    // next steps attach to.
    HudBuilder::Result hud = HudBuilder::Build(world, camera);
    hud.tapReceiver.AddComponent<UITouchHandler>();
    world.CreateObject("Level Controller").AddComponent<LevelController>(*database);
    world.CreateObject("Slots Controller").AddComponent<SlotsController>(hud.slots);
    ResultScreensBuilder::Build(world);
    MainMenuBuilder::Build(world);
    LevelSelectionBuilder::Build(world);
    StoreScreenBuilder::Build(world);
    PauseScreenBuilder::Build(world);
    // Added after the screens because the frame below starts the game flow, which expects them to
    // exist.
    world.CreateObject("Game Controller").AddComponent<GameController>(*database);
    world.Tick(1.0f / 60.0f);
}

bool PlayScene::AdvanceUntil(const std::function<bool()>& condition, float seconds) {
    const double end = world.Time().time + seconds;
    // The condition is tested before the first frame, so one that already holds costs no time. It
    // is tested again after the loop, so one that comes true in the last frame still counts.
    while (!condition() && world.Time().time < end) {
        world.Tick(1.0f / 60.0f);
    }
    return condition();
}

bool PlayScene::AdvanceUntilARebuiltBoardTakesTaps() {
    bool built = false;
    const double end = world.Time().time + 30.0;
    while (!GameCanvasBehavior::RaycasterEnabled() && world.Time().time < end) {
        // Building is over by the time taps return, so it has to be noted along the way. If taps
        // are already enabled on entry the loop never runs and the answer is false, which keeps an
        // untouched board from passing as a rebuilt one.
        built = built || LevelController::IsBuilding();
        world.Tick(1.0f / 60.0f);
    }
    return built && GameCanvasBehavior::RaycasterEnabled() && !LevelController::IsBuilding() &&
           !LevelController::MatchableObjects().empty();
}

void PlayScene::StartLevel(int level) {
    // As after the menu: the HUD takes no taps until the board has been built.
    MainMenuBehavior::Hide(false);
    // Without this, taps still enabled from an earlier level would end the wait below at once,
    // before the new board stands.
    GameCanvasBehavior::SetRaycasterEnabled(false);
    GameController::SetCurrentLevelId(level);
    GameController::SetActualLevelId(level);
    GameController::LoadLevel(level);
    GameCanvasBehavior::Show();
    // A failed assertion leaves only this method, so the calling test goes on with the failure
    // recorded.
    ASSERT_TRUE(AdvanceUntil([] { return GameCanvasBehavior::RaycasterEnabled(); }, 10.0f));
}

void PlayScene::Press(const Engine::Transform& element) {
    // The element must stand under a canvas, whose root canvas turns its world position into
    // pixels.
    const auto* canvas = element.GetGameObject().GetComponentInParent<Engine::Canvas>();
    const Engine::Vector2 point = canvas->RootCanvas().WorldToScreenPoint(element.Position());
    world.GetInput().PushPointer({Engine::PointerEvent::Kind::Press, 0, point});
    world.GetInput().PushPointer({Engine::PointerEvent::Kind::Release, 0, point});
    world.Tick(1.0f / 60.0f);
}

void PlayScene::TapTile(const MatchableObjectBehavior& tile) {
    // Tiles stand in the 3D world and not on a canvas, so the board camera gives their place. The
    // projected depth is dropped.
    const Engine::Vector3 screen =
        CameraBehavior::MainCamera().WorldToScreenPoint(tile.GetTransform().Position());
    world.GetInput().PushPointer({Engine::PointerEvent::Kind::Press, 0, {screen.x, screen.y}});
    world.GetInput().PushPointer({Engine::PointerEvent::Kind::Release, 0, {screen.x, screen.y}});
    world.Tick(1.0f / 60.0f);
}

void PlayScene::ClearBoard() {
    while (!LevelController::MatchableObjects().empty()) {
        // The first tile is looked up anew each turn because a tap changes the list. The loop ends
        // only when each tap really takes its tile off the board.
        TapTile(*LevelController::MatchableObjects().front());
        Advance(0.5f);
    }
    EXPECT_TRUE(AdvanceUntil([] { return SlotsController::IsEmpty(); }));
}

void PlayScene::FillBar() {
    // A kind may fill two slots at most, so a bar of seven would need at least four kinds: 2 + 2 +
    // 2 + 1.
    while (SlotsController::GetSlotsAvailable() > 0) {
        const auto& board = LevelController::MatchableObjects();
        // At most two of a kind, so nothing ever matches.
        const auto next = std::find_if(board.begin(), board.end(), [](const MatchableObjectBehavior* tile) {
            return SlotsController::AmountInSlots(tile->GetMatchableObject()) < 2;
        });
        // Leaves the method before the end iterator could be dereferenced below.
        ASSERT_NE(next, board.end()) << "too few kinds to fill the bar";
        TapTile(**next);
    }
    Advance(0.5f);
}

Engine::Transform& PlayScene::Named(const std::string& path) const {
    // The part before the first slash names a root object and the rest is searched below it: "Game
    // Canvas/Level Number" finds "Game Canvas", then "Level Number". Without a slash the root
    // itself is the result.
    const auto slash = path.find('/');
    Engine::GameObject* root = world.Find(path.substr(0, slash));
    Engine::Transform* found = root == nullptr ? nullptr
                               : slash == std::string::npos
                                   ? &root->GetTransform()
                                   : root->GetTransform().Find(path.substr(slash + 1));
    EXPECT_NE(found, nullptr) << path;
    return *found;
}

}  // namespace Varnex
