/*
 * Checks the sound, music and vibration switches in the menu's settings panel and on the pause
 * screen, together with the music player they control. A press on a switch changes the stored
 * preference, the picture shown and the live audio state, and the tests compare all of these. Two
 * toggles for the same setting share only the stored value, so one that was not pressed has to be
 * refreshed to catch up. The last test uses a bare world instead of the fixture, because it needs
 * a world in which the track is not yet registered.
 */
#include "screens/pause/setting_audio_button.h"

#include <gtest/gtest.h>

#include <string>

#include "game/audio_controller.h"
#include "platform/engine/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/preferences_store.h"
#include "platform/engine/resources.h"
#include "screens/menu/screens_scene.h"
#include "screens/pause/music_audio_manager.h"
#include "support/log_capture.h"

namespace Varnex {
namespace {

using Call = Engine::RecordingAudioBackend::Call;

class SettingAudioButtonTest : public testing::Test {
  protected:
    SettingAudioButtonTest() { scene.BuildWithScreens(); }

    // The switch of the menu's settings panel, pressed through the pointer with the panel open.
    void PressMenuToggle(const std::string& setting) {
        scene.Press(scene.Named("Main Menu Canvas/Settings Button"));
        // Gives the panel time to open before the switch in it is pressed. The settings button is
        // pressed on every call, so tests use this helper once and then press further switches
        // directly while the panel stays open.
        scene.Advance(0.3f);
        scene.Press(scene.Named("Main Menu Canvas/Settings Button/Settings Panel/" + setting + " Toggle"));
    }
    SettingAudioButton& Toggle(const std::string& path) {
        return *scene.Object(path).GetComponent<SettingAudioButton>();
    }
    SettingAudioButton& MenuToggle(const std::string& setting) {
        return Toggle("Main Menu Canvas/Settings Button/Settings Panel/" + setting + " Toggle");
    }
    SettingAudioButton& PauseToggle(const std::string& setting) {
        return Toggle("Pause Canvas/Back/Panel/Audio Toggles/" + setting + " Toggle");
    }
    bool ShowsOn(const std::string& path) {
        // Cuts the setting's name out of the last path element, because the two pictures are named
        // after it. For "A/Music Toggle" the slash is at 1 and " Toggle" at 7, so 7 - 1 - 1 = 5
        // characters from index 2 give "Music". Searching from the end matters, as "Audio Toggles"
        // earlier in a path also contains " Toggle".
        const std::string setting =
            path.substr(path.rfind('/') + 1, path.rfind(" Toggle") - path.rfind('/') - 1);
        // Both conditions must hold, so a toggle with both pictures visible, or neither, does not
        // count as on.
        return scene.Object(path + "/" + setting + " Toggle On").ActiveSelf() &&
               !scene.Object(path + "/" + setting + " Toggle Off").ActiveSelf();
    }
    // The fallback of -1 keeps a key that was never written distinct from the stored values 0 and
    // 1.
    int Stored(const std::string& key) { return scene.world.Preferences().GetInt(key, -1); }

    ScreensScene scene;
};

TEST_F(SettingAudioButtonTest, AFreshInstallHasEverySwitchOnAndStoredAsZero) {
    for (const char* setting : {"Sound", "Music", "Vibration"}) {
        // The stored value is inverted: 0 means the setting is on and 1 means it is off.
        EXPECT_EQ(Stored(setting), 0) << setting;
        EXPECT_TRUE(MenuToggle(setting).ButtonIsOn()) << setting;
        EXPECT_TRUE(
            ShowsOn(std::string("Main Menu Canvas/Settings Button/Settings Panel/") + setting + " Toggle"));
    }
    EXPECT_EQ(scene.Audio().MasterVolume(), 1.0f);
    EXPECT_TRUE(scene.world.Service<AudioController>().VibrationEnabled());
    Engine::AudioSource* music = MusicAudioManager::Instance().Source();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->Loop());
    EXPECT_EQ(music->Clip(), MusicAudioManager::Instance().BGM());
}

TEST_F(SettingAudioButtonTest, SoundSetsTheMasterVolumeToZeroOrFullWhateverItWasBefore) {
    PressMenuToggle("Sound");
    EXPECT_FALSE(MenuToggle("Sound").ButtonIsOn());
    EXPECT_EQ(Stored("Sound"), 1);
    EXPECT_EQ(scene.Audio().MasterVolume(), 0.0f);
    EXPECT_FALSE(ShowsOn("Main Menu Canvas/Settings Button/Settings Panel/Sound Toggle"));

    // Changes the volume behind the switch's back. Switching the sound on again must give 1.0, not
    // the 0.4 that was set in between.
    scene.world.Audio().SetMasterVolume(0.4f);
    scene.Press(scene.Named("Main Menu Canvas/Settings Button/Settings Panel/Sound Toggle"));
    EXPECT_EQ(Stored("Sound"), 0);
    EXPECT_EQ(scene.Audio().MasterVolume(), 1.0f);
}

TEST_F(SettingAudioButtonTest, MusicAndVibrationTakeEffectAtOnceWithTheirLogLines) {
    TestSupport::LogCapture log;
    PressMenuToggle("Music");
    EXPECT_FALSE(MusicAudioManager::Instance().Source()->IsPlaying());
    EXPECT_TRUE(log.Contains("背景关闭"));

    // Drops the calls recorded so far, so that the count below covers only what this press causes.
    scene.Audio().Clear();
    scene.Press(scene.Named("Main Menu Canvas/Settings Button/Settings Panel/Music Toggle"));
    EXPECT_TRUE(log.Contains("背景开启"));
    EXPECT_TRUE(MusicAudioManager::Instance().Source()->IsPlaying());
    int restarts = 0;
    for (const Call& call : scene.Audio().Calls()) {
        // Only a looping Play of the background track counts, so a click sound played by the
        // button does not disturb the total.
        restarts +=
            call.kind == Call::Kind::Play && call.clip == MusicAudioManager::TrackPath && call.loop ? 1 : 0;
    }
    EXPECT_EQ(restarts, 1);

    scene.Press(scene.Named("Main Menu Canvas/Settings Button/Settings Panel/Vibration Toggle"));
    EXPECT_FALSE(scene.world.Service<AudioController>().VibrationEnabled());
    EXPECT_EQ(Stored("Vibration"), 1);
}

TEST_F(SettingAudioButtonTest, TogglesOfOneSettingShareTheStoredStateOnTheirNextRefresh) {
    PressMenuToggle("Music");
    // The pause toggle still holds the state it read earlier; only InitButtonsState makes it look
    // at the store again.
    EXPECT_TRUE(PauseToggle("Music").ButtonIsOn());

    PauseToggle("Music").InitButtonsState();
    EXPECT_FALSE(PauseToggle("Music").ButtonIsOn());
    EXPECT_FALSE(ShowsOn("Pause Canvas/Back/Panel/Audio Toggles/Music Toggle"));
    // Refreshing the second toggle must not start the music as a side effect.
    EXPECT_FALSE(MusicAudioManager::Instance().Source()->IsPlaying());
}

TEST_F(SettingAudioButtonTest, TheMusicPlayerIsOneForTheWholeRun) {
    MusicAudioManager& first = MusicAudioManager::Instance();
    Engine::GameObject& second = scene.world.CreateObject(MusicAudioManager::ObjectName);
    second.AddComponent<Engine::AudioSource>();
    second.AddComponent<MusicAudioManager>(MusicAudioManager::TrackPath);
    // A weak reference to the object's life token tells whether the object is gone without
    // touching the object itself, which may already be destroyed.
    const std::weak_ptr<Engine::LifeToken> secondLife = second.Life();
    scene.Advance(0.05f);

    EXPECT_TRUE(secondLife.expired()) << "the second player destroyed itself";
    // The address is compared, so the duplicate has not taken over as the instance.
    EXPECT_EQ(&MusicAudioManager::Instance(), &first);
    EXPECT_TRUE(first.GetGameObject().SurvivesSceneLoad());
}

TEST(MusicAudioManagerTest, MusicAskedForBeforeTheTrackExistsStartsWhenItAppears) {
    Engine::World world;
    MusicAudioManager& music = MusicAudioManager::Instance();
    music.PlayMusic(music.BGM());
    // The request finds no clip yet. It has to be remembered, since PlayMusic is not called again
    // after the track is registered below.
    world.AdvanceSeconds(0.6f);
    EXPECT_FALSE(music.Source()->IsPlaying());

    auto track = std::make_shared<Engine::AudioClip>();
    track->samples.assign(4800, 0);
    world.GetResources().RegisterClip(MusicAudioManager::TrackPath, track);
    world.AdvanceSeconds(0.6f);
    EXPECT_TRUE(music.Source()->IsPlaying());
    EXPECT_EQ(music.Source()->Clip(), track);

    music.StopMusic(music.BGM());
    world.AdvanceSeconds(0.6f);
    EXPECT_FALSE(music.Source()->IsPlaying());
}

}  // namespace
}  // namespace Varnex
