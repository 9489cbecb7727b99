#include "app/application.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/autoplay.h"
#include "app/demo_scene.h"
#include "app/desktop_device_facts.h"
#include "app/dev_console_scene.h"
#include "app/frame_bench_scene.h"
#include "app/game_scene.h"
#include "app/screen_bench.h"
#include "app/scripted_taps.h"
#include "framework/bootstrap/deployment_settings.h"
#include "framework/bootstrap/framework_config.h"
#include "framework/localisation/language_manager.h"
#include "framework/localisation/system_language.h"
#include "game/onboarding.h"
#include "platform/desktop/deferred_audio_backend.h"
#include "platform/desktop/desktop_runtime.h"
#include "platform/desktop/floor_frame.h"
#include "platform/desktop/gl_window.h"
#include "platform/desktop/raster_threads.h"
#include "platform/desktop/sdl_image_codec.h"
#include "platform/engine/image_codec.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences_store.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/hosts/android_bridge.h"
#include "platform/hosts/desktop_android_shell.h"
#include "platform/net/network_service.h"
#include "screens/loading/loading_scene.h"
#include "sdk/config/platform_configs.h"
#include "services/bi/pellore_bi_config.h"

namespace Varnex {
namespace {

// A headless run with no frame count still ends: long enough for the demo to show everything.
constexpr int DefaultHeadlessFrames = 180;
constexpr float HeadlessFrameSeconds = 1.0f / 60.0f;
// How long a quitting game waits for its last uploads (the progress sent on quit) to be answered.
constexpr std::chrono::milliseconds QuitUploadWait{2000};

Engine::WorldOptions WorldOptionsFor(const LaunchOptions& options) {
    Engine::WorldOptions world;
    // A bot's games are not the player's: autoplay and the screen benchmark keep their progress in
    // memory unless told where.
    if (!options.dataDirectory.empty()) {
        world.dataDirectory = options.dataDirectory;
    } else if (!options.autoplay && options.benchScreens == 0) {
        world.dataDirectory = Engine::DefaultDataDirectory();
    }
    world.assetDirectory = VARNEX_ASSET_DIR;
    if (options.seed) {
        world.randomSeed = *options.seed;
    }
    world.screen = {options.windowWidth * 2, options.windowHeight * 2, 320.0f};
    return world;
}

}  // namespace

int Application::Run() {
    Desktop::ChooseRasterThreads();
    if (_options.benchBare > 0) {
        return Desktop::RunBareFloor({_options.windowWidth, _options.windowHeight}, _options.benchBare);
    }
    if (!_options.headless) {
        // Meanwhile the world is built.
        Desktop::GlWindow::StartConnectingDisplay();
    }
    if (!LoadDeploymentSettings()) {
        return 1;
    }
    if (_options.autoplay) {
        // A bot is no new player to ask for consent and cannot type a real name.
        OrventSDK::AndroidConfig::Get().IsPrivacy = false;
        OrventSDK::AndroidConfig::Get().IsRealName = false;
    }
    Engine::WorldOptions worldOptions = WorldOptionsFor(_options);
    if (!_options.headless) {
        auto audio = Desktop::DesktopRuntime::Audio();
        _audio = audio.get();
        worldOptions.audio = std::move(audio);
    }
    if (!_options.language.empty()) {
        OrventFramework::LanguageManager::SetDeviceLanguage(
            OrventFramework::SystemLanguageFromLocale(_options.language));
    }
    Engine::World world(std::move(worldOptions));
    world.Service<Engine::ImageCoding>().SetCodec(std::make_unique<Desktop::SdlImageCodec>());
    InstallAndroidShell(world);
    world.Service<Onboarding>().SetEnabled(!_options.autoplay || _options.onboarding);
    OrventSDK::SetDeviceFactsProvider(std::make_unique<DesktopDeviceFacts>(_options.headless));
    if (!RegisterScenes(world)) {
        return 1;
    }
    if (_options.autoplay) {
        const int status = _options.headless ? RunAutoplay(world, _options) : RunWindowedAutoplay(world);
        Quit(world);
        return status;
    }
    if (_options.benchScreens > 0) {
        return RunScreenBench(world, DesktopOptionsFor(), _options.benchScreens, std::cout);
    }
    const std::string scene = StartScene();
    if (world.Scenes().IndexOf(scene) < 0) {
        Engine::Log::Error("Varnex: there is no scene called " + scene);
        return 1;
    }
    world.Scenes().LoadScene(scene);
    const ScriptedTaps taps(
        world, _options.taps,
        {static_cast<float>(_options.windowWidth), static_cast<float>(_options.windowHeight)});
    const int status = _options.headless ? RunHeadless(world) : RunWindowed(world);
    Quit(world);
    return status;
}

// A run that ends is a quit, however it ends, so what is queued for the cloud goes up; the answers
// are awaited briefly, or the next start sends the same again.
void Application::Quit(Engine::World& world) {
    world.Quit();
    Net::NetworkService::Of(world).Transport().PumpUntilIdle(QuitUploadWait);
}

void Application::InstallAndroidShell(Engine::World& world) const {
    Hosts::DesktopShellOptions shell;
    shell.settingsFile = world.GetResources().AssetDirectory() / "hosts/android_shell.json";
    shell.loginUrl = OrventFramework::FrameworkConfig::Get().BaseUrl +
                     "mini/login/login?dataVersion=0&gameVersion=" +
                     std::to_string(OrventSDK::AndroidConfig::Get().GameVersion) + "&newArchiveVersion=1";
    shell.instantAdverts = _options.noAdsUi;
    shell.language = OrventFramework::LanguageManager::DeviceLanguage() ==
                             OrventFramework::SystemLanguage::ChineseSimplified
                         ? "zh"
                         : "en";
    shell.player = _options.player;
    world.Service<Hosts::AndroidBridge>().SetShell(
        std::make_unique<Hosts::DesktopAndroidShell>(world, std::move(shell)));
}

bool Application::RegisterScenes(Engine::World& world) const {
    // The loading scene comes first and opens the game scene, as on a phone.
    RegisterLoadingScene(world, 0, 1);
    if (!RegisterGameScene(world, 1)) {
        return false;
    }
    RegisterDemoScene(world, 2, _options.headless);
    RegisterFrameBenchScene(world, 3);
    // Takes the first free index, so it comes after the numbered scenes.
    RegisterDevConsoleScene(world);
    return true;
}

std::string Application::StartScene() const {
    if (!_options.scene.empty()) {
        return _options.scene;
    }
    return std::string(_options.benchFrames > 0 ? FrameBenchSceneName : LoadingSceneName);
}

Desktop::DesktopOptions Application::DesktopOptionsFor() const {
    Desktop::DesktopOptions desktop;
    desktop.windowWidth = _options.windowWidth;
    desktop.windowHeight = _options.windowHeight;
    desktop.frames = _options.frames;
    desktop.screenshot = _options.screenshot;
    desktop.benchFrames = _options.benchFrames;
    desktop.boardCache = _options.boardCache;
    desktop.audio = _audio;
    return desktop;
}

int Application::RunWindowed(Engine::World& world) const {
    return Desktop::DesktopRuntime().Run(world, DesktopOptionsFor());
}

int Application::RunWindowedAutoplay(Engine::World& world) const {
    Desktop::DesktopRuntime runtime;
    if (!runtime.Open(world, DesktopOptionsFor())) {
        return 1;
    }
    // With --bench-frames only the frames of play are timed: the menu and each level's build-up
    // are not what a player sits through for long.
    const int status = RunAutoplay(world, _options, std::cout, [&](float seconds, bool inPlay) {
        return runtime.Frame(world, seconds, inPlay);
    });
    return std::max(status, runtime.Close());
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
    OrventSDK::PelloreBIConfig::Get().ApplyDeployment(*settings);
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
