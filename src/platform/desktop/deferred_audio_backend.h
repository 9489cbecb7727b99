#pragma once

#include <functional>
#include <future>
#include <memory>

#include "platform/engine/audio_backend.h"

namespace Desktop {

// An audio backend whose device opens on another thread, so that the start does not wait for it:
// finding out that a machine has no sound, or opening the sound system, can take a tenth of a
// second. Every call waits for the device (the first sound is played long after it is open) and
// then goes to it; when no device opens, to a silent stand-in that records the calls. Opening
// begins with StartOpening, or on the first call if nothing started it. A backend destroyed while
// its device is still opening waits for it and closes it.
class DeferredAudioBackend final : public Engine::AudioBackend {
  public:
    // Answers the device, or null (having said why) when none opens.
    using Opener = std::function<std::unique_ptr<Engine::AudioBackend>()>;

    explicit DeferredAudioBackend(Opener open);
    DeferredAudioBackend(const DeferredAudioBackend&) = delete;
    DeferredAudioBackend& operator=(const DeferredAudioBackend&) = delete;

    // Begins opening the device on another thread; later calls do nothing.
    void StartOpening();

    VoiceId Play(const Engine::AudioClipRef& clip, float volume, float pitch, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void SetMasterVolume(float volume) override;
    void PauseAll() override;
    void ResumeAll() override;

  private:
    Engine::AudioBackend& Device();

    Opener _open;
    std::future<std::unique_ptr<Engine::AudioBackend>> _opening;
    std::unique_ptr<Engine::AudioBackend> _device;
};

}  // namespace Desktop
