#pragma once

#include <string>
#include <string_view>

#include "platform/engine/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/registered_instance.h"
#include "platform/engine/sprite.h"

namespace OrventFramework {

// The framework's audio player: one music source and one effect source on a persistent object,
// with volumes and on/off switches kept in the preferences store. The first component awoken
// becomes the instance; a later one stays inert, so a duplicate in a scene is harmless.
class AudioManager final : public Engine::Component, public Engine::RegisteredInstance<AudioManager> {
  public:
    static constexpr const char* ObjectName = "AudioManager";
    static constexpr const char* FirstLaunchKey = "AudioManagerFirstLauch";
    static constexpr const char* BGMVolumeKey = "ov_bgmVolumeKey";
    static constexpr const char* EffectVolumeKey = "ov_effectVolumeKey";
    static constexpr const char* SwitchEffectKey = "ov_SwitchEffectAudioKey";
    static constexpr const char* SwitchBGMKey = "ov_switchBGMKey";
    static constexpr float FirstLaunchVolume = 0.8f;

    AudioManager() : RegisteredInstance(ClaimLater{}) {}

    float VolumeBGM() const { return _volumeBg; }
    void SetVolumeBGM(float volume);
    float VolumeEffect() const { return _volumeEffect; }
    // Applies from the next effect played.
    void SetVolumeEffect(float volume);
    bool SwitchEffectAudio() const { return _switchEffectAudio; }
    void SetSwitchEffectAudio(bool on);
    bool SwitchBGMAudio() const { return _switchBGM; }
    void SetSwitchBGMAudio(bool on);

    // Replaces what the effect source plays.
    void Play(std::string_view effectPath);
    void Play(const Engine::AudioClipRef& clip);
    // Plays over whatever the effect source is playing.
    void PlayOneShot(std::string_view effectPath);
    void PlayOneShot(const Engine::AudioClipRef& clip);
    // A path already playing keeps playing rather than restarting.
    void PlayBGM(std::string_view bgmPath, bool loop = true);
    void PlayBGM(const Engine::AudioClipRef& clip, bool loop = true);
    // The music source cannot hold its place, so pausing stops it; RestartBGM plays it from the top.
    void PauseBGM();
    void StopBGM();
    void RestartBGM();

    const Engine::AudioSource* BackgroundSource() const { return _audioBackground.Get(); }
    const Engine::AudioSource* EffectSource() const { return _audioDialog.Get(); }

  protected:
    void Awake() override;
    void Start() override;

  private:
    // The clip at `path`, or null with the missing-clip error line.
    Engine::AudioClipRef LoadClip(std::string_view path) const;
    void PlayEffect(const Engine::AudioClipRef& clip, bool oneShot);
    void StartBGM(const Engine::AudioClipRef& clip, bool loop);

    Engine::Ref<Engine::AudioSource> _audioBackground;
    Engine::Ref<Engine::AudioSource> _audioDialog;
    std::string _lastBGMPath;
    float _volumeBg = 1.0f;
    float _volumeEffect = 1.0f;
    bool _switchEffectAudio = true;
    bool _switchBGM = true;
};

}  // namespace OrventFramework
