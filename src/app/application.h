#pragma once

#include <string>
#include <utility>

#include "app/command_line.h"

namespace Desktop {
class DeferredAudioBackend;
struct DesktopOptions;
}  // namespace Desktop
namespace Engine {
class World;
}

namespace Varnex {

// One run of the program: reads the deployment settings, builds the world with its persistent
// data folder, registers the scenes and runs the start scene (or the autoplay bot), with a window
// or headless.
class Application final {
  public:
    explicit Application(LaunchOptions options) : _options(std::move(options)) {}

    // The process exit status: 0 after a normal end, 1 when the run could not start.
    int Run();

  private:
    bool LoadDeploymentSettings() const;
    // The stand-in for the phone's app shell, which the SDK's device adapter talks to.
    void InstallAndroidShell(Engine::World& world) const;
    // False, with the reason logged, when the game's content cannot be read.
    bool RegisterScenes(Engine::World& world) const;
    std::string StartScene() const;
    int RunHeadless(Engine::World& world) const;
    Desktop::DesktopOptions DesktopOptionsFor() const;
    int RunWindowed(Engine::World& world) const;
    // The bot plays in the window, a frame drawn for every game step.
    int RunWindowedAutoplay(Engine::World& world) const;
    static void Quit(Engine::World& world);

    LaunchOptions _options;
    // The world's sound device, which the window's runtime opens; null when headless.
    Desktop::DeferredAudioBackend* _audio = nullptr;
};

}  // namespace Varnex
