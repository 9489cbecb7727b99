#include "app/application.h"

#include <cstdlib>
#include <string>

#include "app/demo_scene.h"
#include "framework/bootstrap/deployment_settings.h"
#include "framework/bootstrap/framework_config.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences_store.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "sdk/config/platform_configs.h"

namespace Varnex {
namespace {

// A headless run with no frame count still ends: long enough for the demo to show everything.
constexpr int DefaultHeadlessFrames = 180;
constexpr float HeadlessFrameSeconds = 1.0f / 60.0f;

Engine::WorldOptions WorldOptionsFor(const LaunchOptions& options) {
    Engine::WorldOptions world;
    world.dataDirectory =
        options.dataDirectory.empty() ? Engine::DefaultDataDirectory() : options.dataDirectory;
    world.assetDirectory = VARNEX_ASSET_DIR;
    if (options.seed) {
        world.randomSeed = *options.seed;
    }
    world.screen = {options.windowWidth * 2, options.windowHeight * 2, 320.0f};
    return world;
}

}  // namespace

int Application::Run() {
    if (!LoadDeploymentSettings()) {
        return 1;
    }
    Engine::World world(WorldOptionsFor(_options));
    RegisterDemoScene(world, 0, _options.headless);
    const std::string scene = _options.scene.empty() ? std::string(DemoSceneName) : _options.scene;
    if (world.Scenes().IndexOf(scene) < 0) {
        Engine::Log::Error("Varnex: there is no scene called " + scene);
        return 1;
    }
    world.Scenes().LoadScene(scene);
    return RunHeadless(world);
}

bool Application::LoadDeploymentSettings() const {
    const auto path = OrventFramework::DeploymentSettings::ChoosePath(
        _options.settingsFile, std::getenv("VARNEX_SETTINGS"), VARNEX_ASSET_DIR);
    std::string error;
    const auto settings = OrventFramework::DeploymentSettings::Load(path, error);
    if (!settings) {
        Engine::Log::Error("Varnex: the deployment settings cannot be read: " + error);
        return false;
    }
    OrventFramework::FrameworkConfig::Get().ApplyDeployment(*settings);
    OrventSDK::ApplyPlatformDeployment(*settings);
    return true;
}

int Application::RunHeadless(Engine::World& world) const {
    const int frames = _options.frames > 0 ? _options.frames : DefaultHeadlessFrames;
    for (int frame = 0; frame < frames && !world.QuitRequested(); ++frame) {
        world.Tick(HeadlessFrameSeconds);
    }
    Engine::Log::Info("Varnex: " + std::to_string(world.Time().frameCount) + " frames, " +
                      std::to_string(world.Time().time) + " game seconds, headless");
    return 0;
}

}  // namespace Varnex
