/*
 * Shows the win screen when the board reports a completed level, then routes the player's choice.
 * The event handler goes through the registered instance, fills in the advert plate and the earned
 * coins, and hands over to the base class to open the canvas. The buttons that leave the screen
 * start closing it first and queue their next step through After, so that step is tied to the
 * screen's life.
 */
#include "screens/results/level_complete_canvas_behavior.h"

#include <string>

#include "game/audio_controller.h"
#include "game/board_events.h"
#include "game/game_controller.h"
#include "game/level_controller.h"
#include "game/level_tally.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "screens/hud/game_canvas_behavior.h"
#include "screens/menu/main_menu_behavior.h"
#include "screens/menu/screen_adverts.h"

namespace Varnex {
namespace {

constexpr float NextLevelDelay = 0.5f;
constexpr float ReplayDelay = 1.0f;
constexpr float MenuDelay = 0.5f;

}  // namespace

LevelCompleteCanvasBehavior::LevelCompleteCanvasBehavior(Parts parts,
                                                         const ScreenArt::AdvertPlate& coinsForAd,
                                                         Engine::Text& coinsEarned)
    : ResultCanvasBehavior(std::move(parts)),
      _coinsForAdsText(Engine::RefTo(coinsForAd.amount)),
      _adsImage(Engine::RefTo(coinsForAd.adsImage)),
      _coinImage(Engine::RefTo(coinsForAd.coinImage)),
      _coinsEarned(Engine::RefTo(coinsEarned)) {}

void LevelCompleteCanvasBehavior::Awake() {
    _boardEnded = GetWorld().Service<BoardEvents>().levelCompleted.Subscribe([] { Show(); });
}

void LevelCompleteCanvasBehavior::Show() {
    LevelCompleteCanvasBehavior& screen = Instance();
    ScreenArt::ShowAdvertAmount(*screen._coinsForAdsText, *screen._adsImage, *screen._coinImage,
                                screen.Life());
    // The tally is read at the moment of showing, so 12 earned coins are written as "+12".
    screen._coinsEarned->SetText("+" + std::to_string(screen.GetWorld().Service<LevelTally>().CoinsEarned()));
    screen.ShowScreen(AudioController::GameWin, "胜利");
}

void LevelCompleteCanvasBehavior::Hide() {
    Instance().HideScreen();
}

void LevelCompleteCanvasBehavior::PlayNextLevelButton() {
    HideScreen();
    AskForInterstitial();
    // The delay matches the base class's half-second fade, so the level is finished once the
    // screen has faded out.
    After(NextLevelDelay, [] { GameController::FinishLevel(); });
}

void LevelCompleteCanvasBehavior::ReplayButton() {
    HideScreen();
    GameController::LevelComplete();
    // The win is recorded before this wait begins, while the current level is looked up only when
    // the second has passed.
    After(ReplayDelay, [] { LevelController::LoadLevel(*LevelController::CurrentLevel()); });
}

void LevelCompleteCanvasBehavior::CoinsForAdButton() {
    ScreenAdverts::RewardedCoins(*this);
}

void LevelCompleteCanvasBehavior::HomeButton() {
    HideScreen();
    AskForInterstitial();
    GameCanvasBehavior::Hide();
    GameController::LevelComplete();
    After(MenuDelay, [] { MainMenuBehavior::Show(true); });
}

}  // namespace Varnex
