/*
 * Plays background music on one audio source and effects on another, with volumes and on/off
 * switches backed by the preferences store. Awake adds both sources, and Start then loads the
 * saved settings into them, so it relies on Awake having run. The path overloads resolve a clip
 * through LoadClip and then join the clip overloads in PlayEffect or StartBGM, the two places that
 * hand a clip to a source. Effects are gated by their switch before any loading, while music is
 * still prepared when its switch is off.
 */
#include "framework/services/audio_manager.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences_store.h"
#include "platform/engine/resources.h"
#include "platform/engine/world.h"

namespace OrventFramework {
namespace {

// The view is copied into a std::string because it has to be joined with string literals.
void LogMissingClip(std::string_view path) {
    Engine::Log::Error("音效[" + std::string(path) + "]未找到，请检测");
}

void LogNullClip() {
    Engine::Log::Error("音效_clip为 null，请检测");
}

}  // namespace

// A component that fails to claim the instance leaves before adding sources, so its two references
// stay empty and the null checks in the other methods turn its playback calls into no-ops.
void AudioManager::Awake() {
    if (!ClaimInstance()) {
        return;
    }
    GetGameObject().DontDestroyOnLoad();
    _audioBackground = Engine::RefTo(GetGameObject().AddComponent<Engine::AudioSource>());
    _audioDialog = Engine::RefTo(GetGameObject().AddComponent<Engine::AudioSource>());
}

// The instance check also protects the unguarded use of _audioBackground at the end, which is set
// only for the component that won the claim in Awake.
void AudioManager::Start() {
    if (!IsInstance()) {
        return;
    }
    Engine::PreferencesStore& preferences = GetWorld().Preferences();
    // A zero marks the first launch: the marker is written and both volumes are stored as 0.8, so
    // later launches take the other branch and read stored values.
    if (preferences.GetInt(FirstLaunchKey) != 0) {
        SetVolumeBGM(preferences.GetFloat(BGMVolumeKey));
        SetVolumeEffect(preferences.GetFloat(EffectVolumeKey));
    } else {
        preferences.SetInt(FirstLaunchKey, 1);
        SetVolumeBGM(FirstLaunchVolume);
        SetVolumeEffect(FirstLaunchVolume);
    }
    // The switch keys hold 1 for off, so a player who never touched them hears everything.
    _switchEffectAudio = preferences.GetInt(SwitchEffectKey) == 0;
    _switchBGM = preferences.GetInt(SwitchBGMKey) == 0;
    _audioBackground->SetEnabled(_switchBGM);
}

// The clamped value is what gets applied and saved, so 1.5 is stored as 1.0 and -0.2 as 0.0. The
// preference is written even when there is no source.
void AudioManager::SetVolumeBGM(float volume) {
    _volumeBg = std::clamp(volume, 0.0f, 1.0f);
    if (_audioBackground) {
        _audioBackground->SetVolume(_volumeBg);
    }
    GetWorld().Preferences().SetFloat(BGMVolumeKey, _volumeBg);
}

// The source is left alone here; PlayEffect copies _volumeEffect to it before each effect.
void AudioManager::SetVolumeEffect(float volume) {
    _volumeEffect = std::clamp(volume, 0.0f, 1.0f);
    GetWorld().Preferences().SetFloat(EffectVolumeKey, _volumeEffect);
}

// Only gates later Play and PlayOneShot calls; an effect that has already started is not stopped
// here. The stored value is inverted, 0 for on and 1 for off, to match what Start reads.
void AudioManager::SetSwitchEffectAudio(bool on) {
    _switchEffectAudio = on;
    GetWorld().Preferences().SetInt(SwitchEffectKey, on ? 0 : 1);
}

void AudioManager::SetSwitchBGMAudio(bool on) {
    _switchBGM = on;
    GetWorld().Preferences().SetInt(SwitchBGMKey, on ? 0 : 1);
    if (_audioBackground) {
        _audioBackground->SetEnabled(on);
    }
}

void AudioManager::Play(std::string_view effectPath) {
    // Checked before loading, so muted effects cost no resource lookup and log no missing clip. An
    // empty path is ignored silently, whereas the clip overload logs a null clip.
    if (!_switchEffectAudio || effectPath.empty()) {
        return;
    }
    if (const Engine::AudioClipRef clip = LoadClip(effectPath)) {
        PlayEffect(clip, false);
    }
}

void AudioManager::Play(const Engine::AudioClipRef& clip) {
    if (!_switchEffectAudio) {
        return;
    }
    if (clip == nullptr) {
        LogNullClip();
        return;
    }
    PlayEffect(clip, false);
}

void AudioManager::PlayOneShot(std::string_view effectPath) {
    if (!_switchEffectAudio || effectPath.empty()) {
        return;
    }
    if (const Engine::AudioClipRef clip = LoadClip(effectPath)) {
        PlayEffect(clip, true);
    }
}

void AudioManager::PlayOneShot(const Engine::AudioClipRef& clip) {
    if (!_switchEffectAudio) {
        return;
    }
    if (clip == nullptr) {
        LogNullClip();
        return;
    }
    PlayEffect(clip, true);
}

void AudioManager::PlayBGM(std::string_view bgmPath, bool loop) {
    // Compared with the last requested path, so repeating the same request returns before the clip
    // is loaded or the source touched.
    if (bgmPath.empty() || bgmPath == _lastBGMPath) {
        return;
    }
    _lastBGMPath = std::string(bgmPath);
    if (const Engine::AudioClipRef clip = LoadClip(bgmPath)) {
        StartBGM(clip, loop);
    }
}

void AudioManager::PlayBGM(const Engine::AudioClipRef& clip, bool loop) {
    if (clip == nullptr) {
        LogNullClip();
        return;
    }
    StartBGM(clip, loop);
}

void AudioManager::PauseBGM() {
    StopBGM();
}

void AudioManager::StopBGM() {
    if (_audioBackground) {
        _audioBackground->Stop();
    }
}

void AudioManager::RestartBGM() {
    if (_audioBackground && _switchBGM) {
        _audioBackground->Play();
    }
}

Engine::AudioClipRef AudioManager::LoadClip(std::string_view path) const {
    Engine::AudioClipRef clip = GetWorld().GetResources().LoadClip(path);
    if (clip == nullptr) {
        LogMissingClip(path);
    }
    return clip;
}

void AudioManager::PlayEffect(const Engine::AudioClipRef& clip, bool oneShot) {
    if (!_audioDialog) {
        return;
    }
    _audioDialog->SetVolume(_volumeEffect);
    if (oneShot) {
        _audioDialog->PlayOneShot(clip);
    } else {
        _audioDialog->SetClip(clip);
        _audioDialog->Play();
    }
}

// Clip, volume and loop flag are set even when music is switched off, so that RestartBGM has
// something to play once the switch is on again.
void AudioManager::StartBGM(const Engine::AudioClipRef& clip, bool loop) {
    if (!_audioBackground) {
        return;
    }
    _audioBackground->SetVolume(_volumeBg);
    _audioBackground->SetClip(clip);
    _audioBackground->SetLoop(loop);
    if (_switchBGM) {
        _audioBackground->Play();
    }
}

}  // namespace OrventFramework
