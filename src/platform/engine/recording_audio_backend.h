#pragma once

#include <string>
#include <vector>

#include "platform/engine/audio_backend.h"

namespace Engine {

// The headless audio backend: plays nothing and records every call, so a test can read what
// would have been heard.
class RecordingAudioBackend final : public AudioBackend {
  public:
    struct Call {
        enum class Kind { Play, Stop, SetVoiceVolume, SetMasterVolume, PauseAll, ResumeAll };
        Kind kind = Kind::Play;
        VoiceId voice = 0;
        std::string clip;
        float volume = 0.0f;
        float pitch = 1.0f;
        bool loop = false;
    };

    VoiceId Play(const AudioClipRef& clip, float volume, float pitch, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void SetMasterVolume(float volume) override;
    void PauseAll() override;
    void ResumeAll() override;

    const std::vector<Call>& Calls() const { return _calls; }
    // The Play calls of a clip by its name.
    int PlayCount(const std::string& clipName) const;
    float MasterVolume() const { return _masterVolume; }
    bool Paused() const { return _paused; }
    void Clear() { _calls.clear(); }

  private:
    std::vector<Call> _calls;
    VoiceId _nextVoice = 1;
    float _masterVolume = 1.0f;
    bool _paused = false;
};

}  // namespace Engine
