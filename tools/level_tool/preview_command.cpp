/*
 * Builds the chosen level in a world that is advanced by hand, then passes that world to the
 * desktop runtime, which writes the picture. Missing options are refused before the file is
 * loaded. The runtime's result becomes the exit status.
 */
#include "preview_command.h"

#include <iostream>

#include "game/camera_behavior.h"
#include "game/level_controller.h"
#include "level_selection.h"
#include "platform/desktop/desktop_runtime.h"
#include "platform/engine/camera.h"
#include "platform/engine/world.h"

namespace VarnexTools {
namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;
// The build has ended by then for every level the content rules allow, tweens included.
constexpr float LongestBuildSeconds = 60.0f;
constexpr float SettleSeconds = 1.0f;

void BuildBoard(Engine::World& world, const Varnex::LevelDatabase& database, const Varnex::Level& level) {
    Engine::GameObject& cameraObject = world.CreateObject("Board Camera");
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    cameraObject.AddComponent<Varnex::CameraBehavior>(camera, nullptr, nullptr);
    world.CreateObject("Level Controller").AddComponent<Varnex::LevelController>(database);
    world.Tick(FrameSeconds);
    Varnex::LevelController::CreatePools();
    Varnex::LevelController::LoadLevel(level);
    // Time here is the sum of the fixed steps, not the clock. The limit of about 3600 ticks ends
    // the wait even if the build never reports that it is done.
    for (float t = 0.0f; t < LongestBuildSeconds && Varnex::LevelController::IsBuilding();
         t += FrameSeconds) {
        world.Tick(FrameSeconds);
    }
    for (float t = 0.0f; t < SettleSeconds; t += FrameSeconds) {
        world.Tick(FrameSeconds);
    }
}

}  // namespace

int PreviewCommand::Run(const LevelToolOptions& options) {
    if (!options.level || options.out.empty()) {
        std::cerr << "varnex-levels: preview needs --level N and --out FILE.png\n"
                  << LevelToolOptions::Usage();
        return 2;
    }
    const LevelSelection selection = LevelSelection::Open(options);
    if (selection.failure != 0) {
        return selection.failure;
    }
    // The desktop options come before the world because the world takes its screen size from the
    // same window width and height that the runtime uses.
    const Desktop::DesktopOptions desktop{
        .frames = 1, .screenshot = options.out, .title = "varnex-levels preview"};
    Engine::World world{{.assetDirectory = VARNEX_ASSET_DIR,
                         .randomSeed = options.seed,
                         .screen = {desktop.windowWidth, desktop.windowHeight}}};
    // Open has checked that the requested level exists, so the pointer can be followed, and first
    // is that level.
    BuildBoard(world, *selection.database, *selection.database->GetLevel(selection.first));
    Desktop::DesktopRuntime runtime;
    return runtime.Run(world, desktop);
}

}  // namespace VarnexTools
