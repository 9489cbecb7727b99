#pragma once

#include <memory>

#include "platform/engine/recording_audio_backend.h"
#include "screens/hud/play_scene.h"

namespace Varnex {

// The whole game scene, menus and overlays included, on a screen of the given size, with the
// background track at hand. Today's daily reward starts claimed, so the menu stays put unless a
// test asks for the daily screen.
class ScreensScene : public PlayScene {
  public:
    explicit ScreensScene(std::unique_ptr<LevelDatabase> levels = Database(9),
                          Engine::ScreenInfo screen = {1080, 1920, 160.0f});

    // Builds the scene and runs its first frame.
    void BuildWithScreens();
    Engine::RecordingAudioBackend& Audio() {
        return static_cast<Engine::RecordingAudioBackend&>(world.Audio());
    }
    // The scene object at a path of names from a root, as a game object.
    Engine::GameObject& Object(const std::string& path) const;
};

}  // namespace Varnex
