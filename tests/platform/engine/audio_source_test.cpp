/*
 * Drives an audio source inside a world whose backend records calls instead of making sound.
 * Playback state is checked by advancing game time, and volume, mute and stop behaviour by reading
 * the recorded calls in order.
 */
#include "platform/engine/audio_source.h"

#include <gtest/gtest.h>

#include "platform/engine/recording_audio_backend.h"
#include "platform/engine/world.h"

namespace {

using Call = Engine::RecordingAudioBackend::Call;
using Engine::World;

// At 1000 samples per second the sample count equals the length in milliseconds: 0.5 seconds gives
// 500 samples.
Engine::AudioClipRef ClipOfSeconds(const std::string& name, float seconds) {
    auto clip = std::make_shared<Engine::AudioClip>();
    clip->name = name;
    clip->sampleRate = 1000;
    clip->samples.resize(static_cast<std::size_t>(seconds * 1000.0f));
    return clip;
}

class AudioSourceTest : public testing::Test {
  protected:
    // Hands ownership to the caller and keeps a raw pointer in the argument, so the test can read
    // the recorded calls while the world holds the backend.
    static std::unique_ptr<Engine::AudioBackend> Backend(Engine::RecordingAudioBackend*& keep) {
        auto backend = std::make_unique<Engine::RecordingAudioBackend>();
        keep = backend.get();
        return backend;
    }
    // Must stay above the world: members are initialised in declaration order, and the world's
    // initialiser fills this pointer. Declared below, its own nullptr initialiser would wipe it
    // again.
    Engine::RecordingAudioBackend* audio = nullptr;
    World world{{.audio = Backend(audio)}};
    Engine::AudioClipRef clip = ClipOfSeconds("win", 0.5f);
};

TEST_F(AudioSourceTest, IsPlayingFollowsTheClipLengthOnGameTime) {
    auto& source = world.CreateObject("Audio").AddComponent<Engine::AudioSource>(clip);
    EXPECT_FALSE(source.IsPlaying());
    source.SetPitch(2.0f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // At pitch 2 the half-second clip lasts 0.25 seconds, so it still plays at 0.2 and has ended
    // at 0.3.
    world.AdvanceSeconds(0.2f);
    EXPECT_TRUE(source.IsPlaying());
    world.AdvanceSeconds(0.1f);
    EXPECT_FALSE(source.IsPlaying()) << "twice the pitch, half the length";

    source.SetLoop(true);
    source.Play();
    // Six times the clip's unpitched length, so looping alone can keep it playing.
    world.AdvanceSeconds(3.0f);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, VolumeMuteAndOneShotsReachTheBackend) {
    auto& source = world.CreateObject("Audio").AddComponent<Engine::AudioSource>(clip);
    source.SetVolume(0.5f);
    source.Play();
    source.SetMute(true);
    source.PlayOneShot(ClipOfSeconds("click", 0.1f), 0.5f);
    source.SetMute(false);
    source.PlayOneShot(ClipOfSeconds("click", 0.1f), 0.5f);
    source.Stop();

    const auto& calls = audio->Calls();
    // Play, mute, silent one-shot, unmute and audible one-shot make five calls. Stop adds three
    // more, one for the main voice and one for each one-shot, as no game time has passed to end
    // them.
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls[0].kind, Call::Kind::Play);
    EXPECT_FLOAT_EQ(calls[0].volume, 0.5f);
    EXPECT_EQ(calls[1].kind, Call::Kind::SetVoiceVolume);
    EXPECT_FLOAT_EQ(calls[1].volume, 0.0f);
    EXPECT_FLOAT_EQ(calls[2].volume, 0.0f) << "a muted source plays its one-shots silently";
    EXPECT_FLOAT_EQ(calls[3].volume, 0.5f);
    // The source volume 0.5 times the one-shot's own scale 0.5.
    EXPECT_FLOAT_EQ(calls[4].volume, 0.25f);
    EXPECT_EQ(audio->PlayCount("click"), 2);
    for (std::size_t i = 5; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].kind, Call::Kind::Stop);
    }
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithTheObjectAndDisablingStops) {
    auto& object = world.CreateObject("Music");
    auto& source = object.AddComponent<Engine::AudioSource>(clip, true);
    // No tick has run yet: on an active object, playback begins within AddComponent.
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(audio->PlayCount("win"), 1);
    object.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(audio->Calls().back().kind, Call::Kind::Stop);
}

}  // namespace
