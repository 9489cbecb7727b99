/*
 * Prepares the world that the menu, pause, audio and store tests run in. The constructor sets the
 * screen size and registers a silent music clip, and BuildWithScreens then initialises the
 * modules, stamps today as the last daily reward, builds the inherited play scene, adds the
 * screens still absent and ticks one frame. A test has to call BuildWithScreens before it looks up
 * a screen, and Object then gives access to anything in the hierarchy by path.
 */
#include "screens/menu/screens_scene.h"

#include <chrono>

#include "game/game_controller.h"
#include "game/module_initialiser.h"
#include "game/prefs_settings.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "screens/daily/daily_reward_controller.h"
#include "screens/daily/daily_screen_builder.h"
#include "screens/daily/daily_stamp.h"
#include "screens/level_selection/level_selection_behavior.h"
#include "screens/level_selection/level_selection_builder.h"
#include "screens/menu/main_menu_behavior.h"
#include "screens/menu/main_menu_builder.h"
#include "screens/pause/game_pause_canvas_behavior.h"
#include "screens/pause/music_audio_manager.h"
#include "screens/pause/pause_screen_builder.h"
#include "screens/store/store_canvas_behavior.h"
#include "screens/store/store_screen_builder.h"

namespace Varnex {

ScreensScene::ScreensScene(std::unique_ptr<LevelDatabase> levels, Engine::ScreenInfo screen)
    : PlayScene(std::move(levels)) {
    world.SetScreen(screen);
    // The desktop synthesises the track at start-up; a second of silence stands in for it here.
    auto track = std::make_shared<Engine::AudioClip>();
    track->name = MusicAudioManager::TrackPath;
    track->samples.assign(48000, 0);
    world.GetResources().RegisterClip(MusicAudioManager::TrackPath, std::move(track));
}

void ScreensScene::BuildWithScreens() {
    ModuleInitialiser::Init(world);
    // Written before Build, so that whatever reads the last day while the screens come up already
    // finds today's stamp.
    PrefsSettings::SetLong(PrefsSettings::Key::DailyLastDay,
                           DailyStamp::Encode(std::chrono::system_clock::now()));
    Build();
    // The play scene carries some of these screens already; the others join it here, with the
    // start-up step they would have had.
    if (!MainMenuBehavior::HasInstance()) {
        MainMenuBuilder::Build(world);
        // The label is filled only after the builder has run, because the menu instance it belongs
        // to does not exist before that.
        MainMenuBehavior::SetCoinsAmount(GameController::Coins());
    }
    if (!LevelSelectionBehavior::HasInstance()) {
        LevelSelectionBuilder::Build(world);
        LevelSelectionBehavior::Init();
    }
    if (!DailyRewardController::HasInstance()) {
        DailyScreenBuilder::Build(world);
    }
    if (!GamePauseCanvasBehavior::HasInstance()) {
        PauseScreenBuilder::Build(world);
    }
    if (!StoreCanvasBehavior::HasInstance()) {
        StoreScreenBuilder::Build(world);
    }
    // One frame at 60 per second, so tests start from screens that have been through an update.
    world.Tick(1.0f / 60.0f);
}

Engine::GameObject& ScreensScene::Object(const std::string& path) const {
    return Named(path).GetGameObject();
}

}  // namespace Varnex
