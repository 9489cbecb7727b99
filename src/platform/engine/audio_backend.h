#pragma once

#include "platform/engine/sprite.h"

namespace Engine {

// Where sounds go: the desktop mixer, or a recording stand-in when running headless. Every sound
// plays on a voice the backend names; 0 names no voice.
class AudioBackend {
  public:
    using VoiceId = int;

    virtual ~AudioBackend() = default;

    virtual VoiceId Play(const AudioClipRef& clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVoiceVolume(VoiceId voice, float volume) = 0;
    virtual void SetMasterVolume(float volume) = 0;
    virtual void PauseAll() = 0;
    virtual void ResumeAll() = 0;
};

}  // namespace Engine
