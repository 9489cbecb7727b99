#include "platform/desktop/sdl_audio_backend.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace Desktop {
namespace {

Engine::AudioClipRef Tone(float seconds, int sampleRate) {
    auto clip = std::make_shared<Engine::AudioClip>();
    clip->name = "tone";
    clip->sampleRate = sampleRate;
    clip->channels = 1;
    clip->samples.assign(static_cast<std::size_t>(seconds * static_cast<float>(sampleRate)), 1000);
    return clip;
}

// A sound is resampled to the device (48 kHz, 16-bit stereo): its length in time must survive,
// and a pitch plays it faster and so shorter.
TEST(SdlAudioBackendTest, ConvertsClipsToTheDeviceKeepingTheirLength) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<SdlAudioBackend> backend = SdlAudioBackend::Open();
    ASSERT_NE(backend, nullptr);
    constexpr double kDeviceBytesPerSecond = 48000.0 * 2 * 2;
    const struct {
        float seconds;
        int sampleRate;
        float pitch;
    } table[] = {{0.5f, 24000, 1.0f}, {0.25f, 48000, 1.0f}, {0.5f, 24000, 2.0f}};
    for (const auto& row : table) {
        ASSERT_NE(backend->Play(Tone(row.seconds, row.sampleRate), 1.0f, row.pitch, false), 0);
        // Every sound so far has stopped, so the mixer gave this one the first channel.
        const Mix_Chunk* chunk = Mix_GetChunk(0);
        ASSERT_NE(chunk, nullptr);
        const double expected = row.seconds / row.pitch * kDeviceBytesPerSecond;
        EXPECT_NEAR(static_cast<double>(chunk->alen), expected, expected * 0.01)
            << row.seconds << " s at " << row.sampleRate << " Hz, pitch " << row.pitch;
        Mix_HaltChannel(-1);
    }
}

}  // namespace
}  // namespace Desktop
