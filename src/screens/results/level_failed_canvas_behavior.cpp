/*
 * Opens the loss screen when the board reports a failed level and offers three ways out. Trying
 * again and going home both dispose of the level at once and continue after a delay; the extra
 * chance keeps the level and returns tiles to it.
 */
#include "screens/results/level_failed_canvas_behavior.h"

#include "game/audio_controller.h"
#include "game/board_events.h"
#include "game/game_controller.h"
#include "game/level_controller.h"
#include "game/level_funnel.h"
#include "game/slots_controller.h"
#include "screens/hud/game_canvas_behavior.h"
#include "screens/menu/main_menu_behavior.h"
#include "screens/menu/screen_adverts.h"

namespace Varnex {
namespace {

constexpr float ReplayDelay = 1.0f;
constexpr float MenuDelay = 0.5f;
constexpr float ExtraChanceDelay = 0.5f;

}  // namespace

void LevelFailedCanvasBehavior::Awake() {
    _boardEnded = GetWorld().Service<BoardEvents>().levelFailed.Subscribe([] { Show(); });
}

void LevelFailedCanvasBehavior::Show() {
    Instance().ShowScreen(AudioController::GameLose, "失败");
}

void LevelFailedCanvasBehavior::Hide() {
    Instance().HideScreen();
}

void LevelFailedCanvasBehavior::TryAgainButton() {
    HideScreen();
    AskForInterstitial();
    LevelController::DisposeLevel();
    After(ReplayDelay, [] { LevelController::LoadLevel(*LevelController::CurrentLevel()); });
}

void LevelFailedCanvasBehavior::ExtraChanceButton() {
    // Everything sits in the callback given to the advert call, so the screen stays open and the
    // board untouched until that callback runs.
    ScreenAdverts::Rewarded(*this, [this] {
        LevelFunnel::Of(GetWorld()).ExtraChance();
        HideScreen();
        After(ExtraChanceDelay, [this] {
            SlotsController::ReturnThreeLast();
            // The screen took the board's input when it opened; play goes on once the tiles are
            // back in their places.
            After(LevelController::PlaceSeconds, [] { GameCanvasBehavior::SetRaycasterEnabled(true); });
        });
    });
}

void LevelFailedCanvasBehavior::HomeButton() {
    HideScreen();
    AskForInterstitial();
    GameCanvasBehavior::Hide();
    LevelController::DisposeLevel();
    // The level is already disposed of and the game canvas hidden when the menu appears half a
    // second later.
    After(MenuDelay, [] { MainMenuBehavior::Show(true); });
}

}  // namespace Varnex
