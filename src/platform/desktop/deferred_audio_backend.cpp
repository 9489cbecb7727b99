/*
 * Forwards audio calls to a device that an opener makes on another thread. Every call goes through
 * Device(), which starts the opening if needed, waits for its result once and then keeps what it
 * got.
 */
#include "platform/desktop/deferred_audio_backend.h"

#include <utility>

#include "platform/engine/recording_audio_backend.h"

namespace Desktop {

DeferredAudioBackend::DeferredAudioBackend(Opener open) : _open(std::move(open)) {}

void DeferredAudioBackend::StartOpening() {
    if (_open) {
        // The exchange empties _open, so a later call finds nothing to start.
        _opening = std::async(std::launch::async, std::exchange(_open, nullptr));
    }
}

Engine::AudioBackend& DeferredAudioBackend::Device() {
    if (!_device) {
        StartOpening();
        if (_opening.valid()) {
            // Blocks until the opener returns; get() also leaves the future invalid.
            _device = _opening.get();
        }
        if (!_device) {
            // Kept like a real device, so a failed opening is not tried again.
            _device = std::make_unique<Engine::RecordingAudioBackend>();
        }
    }
    return *_device;
}

Engine::AudioBackend::VoiceId DeferredAudioBackend::Play(const Engine::AudioClipRef& clip, float volume,
                                                         float pitch, bool loop) {
    return Device().Play(clip, volume, pitch, loop);
}

void DeferredAudioBackend::Stop(VoiceId voice) {
    Device().Stop(voice);
}

void DeferredAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
    Device().SetVoiceVolume(voice, volume);
}

void DeferredAudioBackend::SetMasterVolume(float volume) {
    Device().SetMasterVolume(volume);
}

void DeferredAudioBackend::PauseAll() {
    Device().PauseAll();
}

void DeferredAudioBackend::ResumeAll() {
    Device().ResumeAll();
}

}  // namespace Desktop
