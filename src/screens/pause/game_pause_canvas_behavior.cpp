/*
 * Runs the pause screen: opening, closing, and the ways out to a replay or the main menu. Opening
 * fades the backdrop in, then scales the elements up and accepts input; closing blocks input at
 * once and runs both animations together. Leaving the level closes the screen first and does the
 * rest after a delay tied to this component's life.
 */
#include "screens/pause/game_pause_canvas_behavior.h"

#include <string>

#include "game/game_controller.h"
#include "game/level_controller.h"
#include "platform/engine/ease.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"
#include "screens/hud/game_canvas_behavior.h"
#include "screens/menu/group_fade.h"
#include "screens/menu/main_menu_behavior.h"
#include "screens/menu/screen_adverts.h"
#include "screens/menu/screen_art.h"

namespace Varnex {

GamePauseCanvasBehavior::GamePauseCanvasBehavior(const Elements& elements)
    : _canvas(Engine::RefTo(*elements.canvas)),
      _backCanvasGroup(Engine::RefTo(*elements.backCanvasGroup)),
      _raycaster(Engine::RefTo(*elements.raycaster)),
      _coinsForAdsText(Engine::RefTo(*elements.coinsForAdsText)),
      _adsimage(Engine::RefTo(*elements.adsimage)),
      _coinImage(Engine::RefTo(*elements.coinImage)),
      _coinsAmount(Engine::RefTo(*elements.coinsAmount)),
      _animated{elements.pauseText,  elements.adsButton,    elements.homeButton,
                elements.playButton, elements.replayButton, elements.coinsPanel} {}

void GamePauseCanvasBehavior::Show() {
    Instance().Open();
}

// Stays true during the closing fade, because Close disables the canvas only when that ends.
bool GamePauseCanvasBehavior::IsOpen() const {
    return _canvas->Enabled();
}

void GamePauseCanvasBehavior::Open() {
    _canvas->SetEnabled(true);
    ScreenArt::ShowAdvertAmount(*_coinsForAdsText, *_adsimage, *_coinImage, Life());
    for (Engine::Transform* element : _animated) {
        // A scale tween left from an earlier Close would go on changing the element after it is
        // set to zero.
        Engine::Tween::KillTweensOf(element);
        element->SetLocalScale(Engine::Vector3(0.0f));
    }
    _backCanvasGroup->GetGameObject().SetActive(true);
    _backCanvasGroup->SetAlpha(0.0f);
    // Input is enabled only when the fade has finished, so taps during it do nothing here.
    FadeGroup(*_backCanvasGroup, 1.0f, AnimationSeconds).OnComplete([this] {
        ScaleAnimated(1.0f);
        _raycaster->SetEnabled(true);
    });
    _coinsAmount->SetText(std::to_string(GameController::Coins()));
}

void GamePauseCanvasBehavior::Close() {
    ScaleAnimated(0.0f);
    _raycaster->SetEnabled(false);
    FadeGroup(*_backCanvasGroup, 0.0f, AnimationSeconds).OnComplete([this] {
        _backCanvasGroup->GetGameObject().SetActive(false);
        _canvas->SetEnabled(false);
        // The game's own canvas gets its input back only now, once this screen is fully hidden.
        GameCanvasBehavior::SetRaycasterEnabled(true);
    });
}

void GamePauseCanvasBehavior::ScaleAnimated(float to) {
    for (Engine::Transform* element : _animated) {
        // Replaces any tween still running on the element, so two never pull its scale in
        // different directions.
        Engine::Tween::KillTweensOf(element);
        Engine::Tween::Scale(*element, to, AnimationSeconds).SetEase(Engine::Ease::SineInOut);
    }
}

void GamePauseCanvasBehavior::CloseButton() {
    Close();
}

void GamePauseCanvasBehavior::ReplayButton() {
    ReplayLevel(false);
}

void GamePauseCanvasBehavior::HomeButton() {
    GoHome(false);
}

void GamePauseCanvasBehavior::CoinsForAdButton() {
    // The callback may use `this` because the grant runs only while this component is alive.
    ScreenAdverts::RewardedCoins(*this,
                                 [this] { _coinsAmount->SetText(std::to_string(GameController::Coins())); });
}

void GamePauseCanvasBehavior::ReplayLevel(bool /*interstitialWasDisplayer*/) {
    Close();
    // Read before the level is disposed. The pointer is used again after ReplayDelay, so the Level
    // it refers to must outlast the disposal. With no current level the screen just closes.
    const Level* level = LevelController::CurrentLevel();
    LevelController::DisposeLevel();
    if (level == nullptr) {
        return;
    }
    GetWorld().GetScheduler().Delay(
        ReplayDelay, [level] { GameController::LoadLevel(*level); }, Life());
}

void GamePauseCanvasBehavior::GoHome(bool /*interstitialWasDisplayer*/) {
    Close();
    GameCanvasBehavior::Hide();
    LevelController::DisposeLevel();
    GetWorld().GetScheduler().Delay(
        HomeDelay, [] { MainMenuBehavior::Show(true); }, Life());
}

}  // namespace Varnex
