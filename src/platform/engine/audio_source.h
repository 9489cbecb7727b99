#pragma once

#include <vector>

#include "platform/engine/audio_backend.h"
#include "platform/engine/component.h"

namespace Engine {

// Plays a clip through the world's audio backend. IsPlaying follows the clip's length on game
// time, so it reads the same headless as on the desktop. The source stops when it is disabled.
class AudioSource final : public Component {
  public:
    explicit AudioSource(AudioClipRef clip = nullptr, bool playOnAwake = false);

    const AudioClipRef& Clip() const { return _clip; }
    void SetClip(AudioClipRef clip) { _clip = std::move(clip); }
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch) { _pitch = pitch; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    bool PlayOnAwake() const { return _playOnAwake; }

    // Restarts the clip from its beginning.
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Plays another clip over the main one, at the source's volume times volumeScale.
    void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);
    bool IsPlaying() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    float EffectiveVolume() const { return _mute ? 0.0f : _volume; }
    double EndOf(const AudioClip& clip) const;

    struct OneShot {
        AudioBackend::VoiceId voice;
        double endsAt;
    };

    AudioClipRef _clip;
    AudioBackend::VoiceId _voice = 0;
    std::vector<OneShot> _oneShots;
    double _endsAt = 0.0;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    bool _mute = false;
    bool _playOnAwake;
};

}  // namespace Engine
