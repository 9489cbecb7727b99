/*
 * Plays clips on SDL_mixer channels and hands callers voice numbers in place of channel numbers. A
 * play request looks the clip up in a cache, converts it to the device's format on a miss, starts
 * it on a free channel and records voice and channel in two tables, one for each direction. Later
 * calls on a voice go through those tables. The mixer must be open before chunks are made and
 * closed after they are freed.
 */
#include "platform/desktop/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/engine/log.h"

namespace Desktop {
namespace {

constexpr int kChannels = 32;

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(48000, AUDIO_S16SYS, 2, 1024) != 0) {
        Engine::Log::Warning(
            std::string("Desktop: no audio device could be opened (") + Mix_GetError() +
            "); the game runs silent. For sound, install an audio system (Debian packages "
            "libasound2 and pulseaudio); SDL_AUDIODRIVER=dummy runs silent without this message.");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The device may not open with exactly what was asked for, so conversions aim at the format
    // the mixer reports.
    DeviceFormat format;
    Mix_QuerySpec(&format.frequency, &format.format, &format.channels);
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(format));
}

// Owner 0 marks a channel no voice holds. Voice numbers start at 1, so Play can also return 0 for
// a sound that did not start.
SdlAudioBackend::SdlAudioBackend(DeviceFormat format) : _format(format), _channelOwner(kChannels, 0) {}

SdlAudioBackend::~SdlAudioBackend() {
    // Playback stops before the chunks are freed. The sample buffers they point into go last, with
    // _chunks, once this body has ended.
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : _chunks) {
        Mix_FreeChunk(chunk->chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns an entry in every case; its chunk stays null when the clip is empty or cannot be loaded
// or converted.
std::unique_ptr<SdlAudioBackend::Chunk> SdlAudioBackend::Convert(const Engine::AudioClipRef& clip,
                                                                 int pitchHundredths) const {
    auto result = std::make_unique<Chunk>();
    result->clip = clip;
    if (!clip->filePath.empty()) {
        result->chunk = Mix_LoadWAV(clip->filePath.c_str());
        if (result->chunk == nullptr) {
            Engine::Log::Error("Desktop: cannot open the sound \"" + clip->filePath + "\" (" +
                               Mix_GetError() + ").");
        }
        return result;
    }
    if (clip->samples.empty() || clip->channels <= 0 || clip->sampleRate <= 0) {
        return result;
    }
    // Claiming the samples were recorded faster than they were plays them higher.
    const int sourceRate = std::max(1, clip->sampleRate * pitchHundredths / 100);
    // At 150 hundredths a 44100 Hz clip is declared as 66150 Hz and comes out shorter and higher;
    // at 50 it is declared as 22050 Hz and comes out longer and lower.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), sourceRate, _format.format,
                          static_cast<Uint8>(_format.channels), _format.frequency) < 0) {
        Engine::Log::Error("Desktop: cannot convert the sound \"" + clip->name + "\" (" + SDL_GetError() +
                           ").");
        return result;
    }
    // The conversion works in place in a buffer many times the sound's size (sixteen times for the
    // music); left uninitialised, only the part it writes takes memory, and the sound keeps only
    // the converted bytes.
    const auto bytes = clip->samples.size() * sizeof(std::int16_t);
    const auto work = std::make_unique_for_overwrite<std::uint8_t[]>(
        bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(work.get(), clip->samples.data(), bytes);
    cvt.buf = work.get();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
        Engine::Log::Error("Desktop: cannot convert the sound \"" + clip->name + "\" (" + SDL_GetError() +
                           ").");
        return result;
    }
    // SDL sets len_cvt only when it converts; if the formats already match, the input length
    // holds.
    result->data.assign(work.get(), work.get() + (cvt.needed != 0 ? cvt.len_cvt : cvt.len));
    // The chunk points into data without copying it, so data must keep its buffer for as long as
    // the chunk lives.
    result->chunk = Mix_QuickLoad_RAW(result->data.data(), static_cast<Uint32>(result->data.size()));
    return result;
}

// Pitch is rounded to hundredths and held to 0.10..4.00, so 1.004 and 1.0 share the entry 100.
// Clips with a file path ignore the pitch and use 100 throughout. A failed conversion is cached
// with its null chunk, so it is neither retried nor logged again.
Mix_Chunk* SdlAudioBackend::ChunkFor(const Engine::AudioClipRef& clip, float pitch) {
    const int hundredths = std::clamp(static_cast<int>(std::lround(pitch * 100.0f)), 10, 400);
    const auto key = std::make_pair(clip.get(), clip->filePath.empty() ? hundredths : 100);
    auto found = _chunks.find(key);
    if (found == _chunks.end()) {
        found = _chunks.emplace(key, Convert(clip, key.second)).first;
    }
    return found->second->chunk;
}

Engine::AudioBackend::VoiceId SdlAudioBackend::Play(const Engine::AudioClipRef& clip, float volume,
                                                    float pitch, bool loop) {
    Mix_Chunk* chunk = clip ? ChunkFor(clip, pitch) : nullptr;
    if (chunk == nullptr) {
        return 0;
    }
    // Channel -1 asks for a free one; when all are busy the call fails and the new sound is
    // dropped. A loop count of -1 repeats without end, 0 plays once.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        return 0;
    }
    Mix_Volume(channel, MixerVolume(volume));
    // The voice that held this channel before loses it here, so its late Stop or volume change
    // cannot touch the new sound. Erasing 0 does nothing.
    _voiceChannel.erase(_channelOwner[static_cast<std::size_t>(channel)]);
    const VoiceId voice = _nextVoice++;
    _channelOwner[static_cast<std::size_t>(channel)] = voice;
    _voiceChannel[voice] = channel;
    return voice;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    const auto found = _voiceChannel.find(voice);
    return found == _voiceChannel.end() ? -1 : found->second;
}

// A voice that ended by itself keeps its channel until another sound takes it, so stopping it just
// halts an idle channel.
void SdlAudioBackend::Stop(VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
        _voiceChannel.erase(voice);
        _channelOwner[static_cast<std::size_t>(channel)] = 0;
    }
}

void SdlAudioBackend::SetVoiceVolume(VoiceId voice, float volume) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_Volume(channel, MixerVolume(volume));
    }
}

void SdlAudioBackend::SetMasterVolume(float volume) {
    Mix_MasterVolume(MixerVolume(volume));
}
void SdlAudioBackend::PauseAll() {
    Mix_Pause(-1);
}
void SdlAudioBackend::ResumeAll() {
    Mix_Resume(-1);
}

}  // namespace Desktop
