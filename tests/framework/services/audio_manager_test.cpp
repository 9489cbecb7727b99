/*
 * Checks the audio manager's stored settings and what it asks the audio backend to play. Start-up
 * creates the manager and one frame lets it read its settings, so each test goes through
 * StartAudio before using it. Playback is judged from the calls a recording backend kept, while
 * the audio sources show which clip and state the manager left behind.
 */
#include "framework/services/audio_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "framework/bootstrap/gi.h"
#include "platform/engine/game_object.h"
#include "platform/engine/preferences_store.h"
#include "platform/engine/recording_audio_backend.h"
#include "platform/engine/resources.h"
#include "platform/engine/world.h"
#include "support/log_capture.h"

namespace OrventFramework {
namespace {

namespace fs = std::filesystem;
using Call = Engine::RecordingAudioBackend::Call;

// One clip of silence; the name is what the tests compare, since the backend's calls identify
// clips by it.
Engine::AudioClipRef MakeClip(const std::string& name) {
    auto clip = std::make_shared<Engine::AudioClip>();
    clip->name = name;
    clip->samples.assign(48000, 0);
    return clip;
}

// The framework's audio object as start-up creates it, after its first frame.
AudioManager& StartAudio(Engine::World& world) {
    GI::Init();
    world.Tick(1.0f / 60.0f);
    return AudioManager::Instance();
}

TEST(AudioManagerSettingsTest, FirstRunStoresDefaultsAndTheNextRunReadsBack) {
    const fs::path data = fs::temp_directory_path() / ("varnex_audio_" + std::to_string(::getpid()));
    fs::remove_all(data);
    {
        // Each run has its own scope, so the first world is gone before the second opens the same
        // data folder and reads what was stored.
        Engine::World world{{.dataDirectory = data}};
        AudioManager& audio = StartAudio(world);
        EXPECT_EQ(audio.GetGameObject().Name(), "AudioManager");
        EXPECT_TRUE(audio.GetGameObject().SurvivesSceneLoad());
        EXPECT_FLOAT_EQ(audio.VolumeBGM(), 0.8f);
        EXPECT_FLOAT_EQ(audio.VolumeEffect(), 0.8f);
        EXPECT_TRUE(audio.SwitchEffectAudio());
        EXPECT_TRUE(audio.SwitchBGMAudio());
        // Marks that the defaults have been written. The preference keys are compared letter for
        // letter, so changing their spelling would lose the settings players have stored.
        EXPECT_EQ(world.Preferences().GetInt("AudioManagerFirstLauch"), 1);
        EXPECT_FLOAT_EQ(world.Preferences().GetFloat("ov_bgmVolumeKey"), 0.8f);

        // Volumes are clamped to 0..1: 1.7 becomes 1 and -0.5 becomes 0, and the second run reads
        // back those clamped values.
        audio.SetVolumeBGM(1.7f);
        audio.SetVolumeEffect(-0.5f);
        audio.SetSwitchBGMAudio(false);
        audio.SetSwitchEffectAudio(false);
        EXPECT_FLOAT_EQ(audio.BackgroundSource()->Volume(), 1.0f);
        // Switches are stored inverted: 1 stands for off.
        EXPECT_EQ(world.Preferences().GetInt("ov_switchBGMKey"), 1);
        EXPECT_EQ(world.Preferences().GetInt("ov_SwitchEffectAudioKey"), 1);
    }
    {
        Engine::World world{{.dataDirectory = data}};
        AudioManager& audio = StartAudio(world);
        EXPECT_FLOAT_EQ(audio.VolumeBGM(), 1.0f);
        EXPECT_FLOAT_EQ(audio.VolumeEffect(), 0.0f);
        EXPECT_FALSE(audio.SwitchBGMAudio());
        EXPECT_FALSE(audio.SwitchEffectAudio());
        // A stored off switch is applied to the source at start-up, not merely remembered.
        EXPECT_FALSE(audio.BackgroundSource()->Enabled());
    }
    fs::remove_all(data);
}

class AudioManagerPlayTest : public testing::Test {
  protected:
    AudioManagerPlayTest() {
        _world.GetResources().RegisterClip("Sounds/click", MakeClip("click"));
        _world.GetResources().RegisterClip("Music/theme", MakeClip("theme"));
    }

    const std::vector<Call>& Calls() const { return _backend.Calls(); }
    // Counts Play calls alone, so other recorded kinds such as stops do not disturb the expected
    // numbers.
    int Plays() const {
        return static_cast<int>(std::count_if(
            Calls().begin(), Calls().end(), [](const Call& call) { return call.kind == Call::Kind::Play; }));
    }

    Engine::World _world;
    // The order of these three members matters: the backend comes from the world, and the manager
    // starts last. The reference cast throws if the world uses another backend, so a wrong set-up
    // fails at once.
    Engine::RecordingAudioBackend& _backend = dynamic_cast<Engine::RecordingAudioBackend&>(_world.Audio());
    AudioManager& _audio = StartAudio(_world);
};

TEST_F(AudioManagerPlayTest, EffectsPlayAtTheEffectVolumeUnlessSwitchedOff) {
    _audio.SetVolumeEffect(0.5f);
    _audio.Play("Sounds/click");
    _audio.PlayOneShot("Sounds/click");
    ASSERT_EQ(Plays(), 2);
    EXPECT_EQ(Calls().back().clip, "click");
    EXPECT_FLOAT_EQ(Calls().back().volume, 0.5f);
    EXPECT_EQ(_audio.EffectSource()->Clip()->name, "click");

    TestSupport::LogCapture log;
    // None of these three may reach the backend: an unknown path and a null clip are logged, and
    // an empty path plays nothing either. The count at the end of the test still being 2 covers
    // them.
    _audio.Play("Sounds/none");
    _audio.PlayOneShot(Engine::AudioClipRef());
    _audio.Play("");
    EXPECT_TRUE(log.Contains("音效[Sounds/none]未找到，请检测"));
    EXPECT_TRUE(log.Contains("音效_clip为 null，请检测"));

    _audio.SetSwitchEffectAudio(false);
    // Both calls have a usable clip, so the switch alone is what keeps them silent.
    _audio.Play("Sounds/click");
    _audio.PlayOneShot(MakeClip("other"));
    EXPECT_EQ(Plays(), 2);
}

TEST_F(AudioManagerPlayTest, MusicIsNotRestartedByItsOwnPathAndWaitsForItsSwitch) {
    _audio.PlayBGM("Music/theme", true);
    // The same path while it is already playing is ignored, so the theme runs on instead of
    // starting over.
    _audio.PlayBGM("Music/theme", true);
    ASSERT_EQ(Plays(), 1);
    EXPECT_TRUE(Calls().back().loop);
    EXPECT_FLOAT_EQ(Calls().back().volume, 0.8f);
    EXPECT_TRUE(_audio.BackgroundSource()->IsPlaying());

    _audio.StopBGM();
    EXPECT_FALSE(_audio.BackgroundSource()->IsPlaying());
    _audio.SetSwitchBGMAudio(false);
    // With the switch off, the clip and its loop flag are still taken over, without a Play call.
    // That is why the restart further down plays "boss" without looping.
    _audio.PlayBGM(MakeClip("boss"), false);
    _audio.RestartBGM();
    EXPECT_EQ(Plays(), 1) << "music stays silent while switched off";
    EXPECT_EQ(_audio.BackgroundSource()->Clip()->name, "boss");

    _audio.SetSwitchBGMAudio(true);
    _audio.RestartBGM();
    EXPECT_EQ(Plays(), 2);
    EXPECT_FALSE(Calls().back().loop);
    _audio.PauseBGM();
    EXPECT_FALSE(_audio.BackgroundSource()->IsPlaying());
}

// The first component keeps the role of instance. A later one adds no audio sources to its object
// and does not make it survive scene loads, so a stray copy in a scene has no effect.
TEST_F(AudioManagerPlayTest, ASecondComponentLeavesTheInstanceAlone) {
    Engine::GameObject& other = _world.CreateObject("OtherAudio");
    other.AddComponent<AudioManager>();
    _world.Tick(1.0f / 60.0f);
    EXPECT_EQ(&AudioManager::Instance(), &_audio);
    EXPECT_EQ(other.GetComponent<Engine::AudioSource>(), nullptr);
    EXPECT_FALSE(other.SurvivesSceneLoad());
}

}  // namespace
}  // namespace OrventFramework
