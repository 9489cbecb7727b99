#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/audio_backend.h"

struct Mix_Chunk;

namespace Desktop {

// Sound through the SDL mixer: every sound plays on a mixer channel; looping music is a channel
// that repeats its clip with no gap. Clips are converted to the device format once per pitch
// (a pitch is played by resampling, quantised to hundredths).
class SdlAudioBackend final : public Engine::AudioBackend {
  public:
    // Null with one log line when no audio device opens; the game then runs silent.
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    VoiceId Play(const Engine::AudioClipRef& clip, float volume, float pitch, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVoiceVolume(VoiceId voice, float volume) override;
    void SetMasterVolume(float volume) override;
    void PauseAll() override;
    void ResumeAll() override;

  private:
    struct Chunk {
        Engine::AudioClipRef clip;
        std::vector<std::uint8_t> data;  // the converted samples the chunk points into
        Mix_Chunk* chunk = nullptr;
    };
    struct DeviceFormat {
        int frequency = 48000;
        std::uint16_t format = 0;
        int channels = 2;
    };

    explicit SdlAudioBackend(DeviceFormat format);
    Mix_Chunk* ChunkFor(const Engine::AudioClipRef& clip, float pitch);
    std::unique_ptr<Chunk> Convert(const Engine::AudioClipRef& clip, int pitchHundredths) const;
    // The channel the voice still owns, or -1 once another sound took it.
    int ChannelOf(VoiceId voice) const;

    DeviceFormat _format;
    std::map<std::pair<const Engine::AudioClip*, int>, std::unique_ptr<Chunk>> _chunks;
    std::vector<VoiceId> _channelOwner;
    std::map<VoiceId, int> _voiceChannel;
    VoiceId _nextVoice = 1;
};

}  // namespace Desktop
