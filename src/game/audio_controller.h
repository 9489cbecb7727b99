#pragma once

#include <string_view>

#include "platform/engine/world.h"

namespace Varnex {

// The game's sound effects and vibration (world.Service<AudioController>()). Clips are looked up
// by path in the world's resources; a missing clip is logged there and stays silent.
class AudioController final : public Engine::WorldService {
  public:
    static constexpr std::string_view ItemClick = "Audio/tap";
    static constexpr std::string_view MergeSound = "Audio/merge";
    static constexpr std::string_view WinSound = "Audio/win";
    static constexpr std::string_view GameWin = "Audio/level_complete";
    static constexpr std::string_view GameLose = "Audio/level_failed";
    static constexpr std::string_view ButtonSound = "Audio/button";
    // Milliseconds of the short buzz that marks a match.
    static constexpr int ShortVibration = 50;

    explicit AudioController(Engine::World& world);

    void PlaySound(std::string_view clipPath, float volume = 1.0f, float pitch = 1.0f);

    // Starts from the stored Vibration switch.
    bool VibrationEnabled() const { return _vibrationEnabled; }
    void SetVibrationEnabled(bool enabled) { _vibrationEnabled = enabled; }
    // The desktop has no vibrator: a vibration is a log line there.
    void Vibrate(int milliseconds);

  private:
    Engine::World& _world;
    bool _vibrationEnabled;
};

}  // namespace Varnex
