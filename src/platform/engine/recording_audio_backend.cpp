/*
 * Answers every playback call by appending a Call to one list, in call order, which PlayCount
 * later searches. The master volume and the paused flag are also kept as current state, so they
 * survive a Clear of the list.
 */
#include "platform/engine/recording_audio_backend.h"

#include <algorithm>

namespace Engine {

using Kind = RecordingAudioBackend::Call::Kind;

AudioBackend::VoiceId RecordingAudioBackend::Play(const AudioClipRef& clip, float volume, float pitch,
                                                  bool loop) {
    // Ids start at 1 and are not reused after Clear; 0 marks the calls that concern no single
    // voice.
    const VoiceId voice = _nextVoice++;
    // A null clip is still recorded, under an empty name.
    _calls.push_back(Call{Kind::Play, voice, clip ? clip->name : std::string(), volume, pitch, loop});
    return voice;
}

void RecordingAudioBackend::Stop(VoiceId voice) {
    _calls.push_back(Call{Kind::Stop, voice, {}, 0.0f, 1.0f, false});
}

void RecordingAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
    _calls.push_back(Call{Kind::SetVoiceVolume, voice, {}, volume, 1.0f, false});
}

void RecordingAudioBackend::SetMasterVolume(float volume) {
    _masterVolume = volume;
    _calls.push_back(Call{Kind::SetMasterVolume, 0, {}, volume, 1.0f, false});
}

void RecordingAudioBackend::PauseAll() {
    _paused = true;
    _calls.push_back(Call{Kind::PauseAll, 0, {}, 0.0f, 1.0f, false});
}

void RecordingAudioBackend::ResumeAll() {
    _paused = false;
    _calls.push_back(Call{Kind::ResumeAll, 0, {}, 0.0f, 1.0f, false});
}

int RecordingAudioBackend::PlayCount(const std::string& clipName) const {
    return static_cast<int>(std::count_if(_calls.begin(), _calls.end(), [&](const Call& call) {
        // Stopped voices still count; plays from before a Clear do not.
        return call.kind == Kind::Play && call.clip == clipName;
    }));
}

}  // namespace Engine
