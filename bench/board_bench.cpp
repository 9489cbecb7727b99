#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/camera_behavior.h"
#include "game/game_settings.h"
#include "game/level_controller.h"
#include "game/level_database_loader.h"
#include "game/matchable_object_behavior.h"
#include "game/prefs_settings.h"
#include "game/slots_controller.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/world.h"

namespace {

using Varnex::LevelController;

// The board scene with the shipped levels; Build loads the level with the most filled cells and runs
// its build to the end.
class BoardScene {
  public:
    BoardScene() : world(Options()) {
        world.Service<Varnex::PrefsSettings>();
        world.Service<Varnex::GameSettings>();
        load = Varnex::LevelDatabaseLoader::Load(world.GetResources());
        Engine::GameObject& cameraObject = world.CreateObject("BoardCamera");
        auto& camera = cameraObject.AddComponent<Engine::Camera>();
        cameraObject.AddComponent<Varnex::CameraBehavior>(camera, nullptr, nullptr);
        std::vector<Engine::Image*> slots;
        for (int slot = 0; slot < 7; ++slot) {
            slots.push_back(&world.CreateUIObject("Slot").AddComponent<Engine::Image>());
        }
        world.CreateObject("SlotsController").AddComponent<Varnex::SlotsController>(slots);
        world.CreateObject("LevelController").AddComponent<LevelController>(*load.database);
        LevelController::CreatePools();
    }

    void Build() {
        const auto& levels = load.database->levels;
        const auto largest = std::max_element(levels.begin(), levels.end(), [](const auto& a, const auto& b) {
            return a.GetAmountOfFilledCells() < b.GetAmountOfFilledCells();
        });
        LevelController::LoadLevel(*largest);
        while (LevelController::IsBuilding()) {
            world.Tick(1.0f / 60.0f);
        }
    }

    static Engine::WorldOptions Options() {
        Engine::WorldOptions options;
        options.assetDirectory = VARNEX_ASSET_DIR;
        options.screen = {1080, 2160, 160.0f};
        return options;
    }

    Engine::World world;
    Varnex::LevelDatabaseLoad load;
};

// The largest level built and settled, with one free tile picked.
class BuiltBoard final : public BoardScene {
  public:
    BuiltBoard() {
        Build();
        world.AdvanceSeconds(1.0f);
        const auto board = LevelController::MatchableObjects();
        const auto free =
            std::find_if(board.begin(), board.end(),
                         [](const Varnex::MatchableObjectBehavior* tile) { return tile->IsActive(); });
        LevelController::RemoveMatchable(**free);
    }
};

// A level load as a player sees it: the deal, the tiles from their pools and every frame of the
// build up to the last layer, then the board cleared away at once for the next load.
void BM_LoadAndBuildLargestLevel(benchmark::State& state) {
    BoardScene scene;
    for (auto _ : state) {
        scene.Build();
        LevelController::DisposeLevelQuickly();
    }
}
BENCHMARK(BM_LoadAndBuildLargestLevel)->Unit(benchmark::kMillisecond);

// Every tile's free flag recomputed from the occupancy grids, as after each pick.
void BM_ResetActiveAfterPickOnLargestLevel(benchmark::State& state) {
    BuiltBoard board;
    for (auto _ : state) {
        LevelController::ResetActive();
    }
    state.counters["tiles"] = static_cast<double>(LevelController::MatchableObjects().size());
}
BENCHMARK(BM_ResetActiveAfterPickOnLargestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
