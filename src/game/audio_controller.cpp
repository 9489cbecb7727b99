/*
 * Plays clips looked up by path and writes vibration requests to the debug log, both through the
 * world it is built with.
 */
#include "game/audio_controller.h"

#include <string>

#include "framework/utility/debug.h"
#include "game/prefs_settings.h"
#include "platform/engine/resources.h"

namespace Varnex {

// The stored preference is read once, here, so a later change to it reaches this object only
// through SetVibrationEnabled.
AudioController::AudioController(Engine::World& world)
    : _world(world),
      _vibrationEnabled(world.Service<PrefsSettings>().GetBool(PrefsSettings::Key::Vibration)) {}

void AudioController::PlaySound(std::string_view clipPath, float volume, float pitch) {
    if (const auto clip = _world.GetResources().LoadClip(clipPath)) {
        _world.Audio().Play(clip, volume, pitch, false);
    }
}

void AudioController::Vibrate(int milliseconds) {
    if (_vibrationEnabled) {
        OrventFramework::Utility::Debug::Log("AudioController.Vibrate = " + std::to_string(milliseconds));
    }
}

}  // namespace Varnex
