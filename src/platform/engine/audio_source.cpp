/*
 * Keeps one main voice and a list of one-shot voices on the world's audio backend, and judges what
 * is still playing by game time instead of asking the backend. Play and PlayOneShot note an end
 * time worked out by EndOf, which IsPlaying and the pruning of one-shots compare with the clock.
 * Disabling the source stops the voices it holds.
 */
#include "platform/engine/audio_source.h"

#include <cmath>

#include "platform/engine/world.h"

namespace Engine {

AudioSource::AudioSource(AudioClipRef clip, bool playOnAwake)
    : _clip(std::move(clip)), _playOnAwake(playOnAwake) {}

void AudioSource::SetVolume(float volume) {
    _volume = volume;
    if (_voice != 0) {
        GetWorld().Audio().SetVoiceVolume(_voice, EffectiveVolume());
    }
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    if (_voice != 0) {
        GetWorld().Audio().SetVoiceVolume(_voice, EffectiveVolume());
    }
}

void AudioSource::Play() {
    if (!_clip) {
        return;
    }
    AudioBackend& audio = GetWorld().Audio();
    if (_voice != 0) {
        audio.Stop(_voice);
    }
    // Pitch and loop are handed over only here, so changing them later leaves the running voice as
    // it is.
    _voice = audio.Play(_clip, EffectiveVolume(), _pitch, _loop);
    _endsAt = EndOf(*_clip);
}

void AudioSource::Stop() {
    AudioBackend& audio = GetWorld().Audio();
    if (_voice != 0) {
        audio.Stop(std::exchange(_voice, 0));
    }
    for (const OneShot& oneShot : _oneShots) {
        audio.Stop(oneShot.voice);
    }
    _oneShots.clear();
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
    if (!clip) {
        return;
    }
    // Forget the one-shots that have ended, so a source that plays many keeps a short list.
    const double now = GetWorld().Time().time;
    std::erase_if(_oneShots, [now](const OneShot& oneShot) { return oneShot.endsAt <= now; });
    _oneShots.push_back(
        {GetWorld().Audio().Play(clip, EffectiveVolume() * volumeScale, _pitch, false), EndOf(*clip)});
}

bool AudioSource::IsPlaying() const {
    // The voice number outlives the clip, so a clip that does not loop also needs its end time
    // checked.
    return _voice != 0 && (_loop || GetWorld().Time().time < _endsAt);
}

double AudioSource::EndOf(const AudioClip& clip) const {
    // A 3 s clip at pitch 2 or -2 lasts 1.5 s; pitch 0 counts as 1 to avoid dividing by zero.
    const float speed = _pitch != 0.0f ? std::abs(_pitch) : 1.0f;
    return GetWorld().Time().time + clip.LengthSeconds() / speed;
}

void AudioSource::OnEnable() {
    if (_playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace Engine
