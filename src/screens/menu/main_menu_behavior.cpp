/*
 * Runs the main menu: it brings the screen in and out, slides the two hill layers and passes the
 * player on to play, level selection or the daily reward. The raycaster doubles as the idle state,
 * off from the start of Hide until a later Show has finished fading in. Buttons that leave the
 * menu call Hide first and open the next screen after a delay that matches the animation. The
 * static calls need the registered instance to exist.
 */
#include "screens/menu/main_menu_behavior.h"

#include <string>

#include "game/game_controller.h"
#include "game/settings_panel.h"
#include "game/tablet_screen.h"
#include "platform/engine/ease.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/canvas_scaler.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"
#include "screens/daily/daily_reward_controller.h"
#include "screens/level_selection/level_selection_behavior.h"
#include "screens/menu/group_fade.h"
#include "screens/menu/moving_background.h"
#include "screens/menu/rect_ref.h"
#include "screens/menu/screen_adverts.h"
#include "screens/menu/screen_art.h"

namespace Varnex {
namespace {

using Engine::Ease;
using Engine::Tween;

// Where the two sliding hills wait, below the screen, while the menu is away.
constexpr float TopAwayY = -850.0f;
constexpr float MiddleAwayY = -1180.0f;

bool WiderThanReference(const Engine::CanvasScaler& scaler) {
    return IsTabletScreen(scaler.GetWorld().Screen(), scaler.ReferenceResolution());
}

}  // namespace

// The struct's pointers default to null but are all dereferenced here, so each must be set
// beforehand.
MainMenuBehavior::MainMenuBehavior(const Elements& elements)
    : _mainMenuCanvas(Engine::RefTo(*elements.mainMenuCanvas)),
      _mainMenuCanvasGroup(Engine::RefTo(*elements.mainMenuCanvasGroup)),
      _mainMenuRaycaster(Engine::RefTo(*elements.mainMenuRaycaster)),
      _viewportCanvasScaler(Engine::RefTo(*elements.viewportCanvasScaler)),
      _title(Engine::RefTo(*elements.title)),
      _settings(Engine::RefTo(*elements.settings)),
      _coinsAmount(Engine::RefTo(*elements.coinsAmount)),
      _coinsForAdText(Engine::RefTo(*elements.coinsForAdText)),
      _adsImage(Engine::RefTo(*elements.adsImage)),
      _coinImage(Engine::RefTo(*elements.coinImage)),
      _topBackground(RectRef(*elements.topBackground)),
      _middleBackground(RectRef(*elements.middleBackground)),
      _bottomBackground(RectRef(*elements.bottomBackground)),
      _movingBackground(RectRef(*elements.movingBackground)),
      _movingBackgroundMaterial(Engine::RefTo(*elements.movingBackgroundMaterial)) {}

void MainMenuBehavior::Awake() {
    const Engine::ScreenInfo& screen = GetWorld().Screen();
    SetupUIForScreenRatio(*_viewportCanvasScaler);
    // Both sides are cast because an integer division would lose the fraction. A screen of 1080 by
    // 1920 gives 0.5625, so the pattern repeats 1.125 times across and twice down.
    const float ratio = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    _movingBackgroundMaterial->SetTiling({ratio * 2.0f, 2.0f, 0.0f, 0.0f});
    ScreenArt::ShowAdvertAmount(*_coinsForAdText, *_adsImage, *_coinImage, Life());
}

void MainMenuBehavior::Update() {
    // The request waits until the menu takes taps, so it cannot cut into a fade. It is cleared
    // before the reward opens, so the next frame does not open it again.
    if (GameController::ShouldOpenDaily() && IsIdle()) {
        GameController::SetShouldOpenDaily(false);
        Hide(false);
        DailyRewardController::Show();
    }
}

bool MainMenuBehavior::IsIdle() const {
    return _mainMenuRaycaster->Enabled();
}

void MainMenuBehavior::SetCoinsAmount(int coins) {
    Instance()._coinsAmount->SetText(std::to_string(coins));
}

void MainMenuBehavior::Show(bool withWaves) {
    MainMenuBehavior& menu = Instance();
    menu._mainMenuCanvas->SetEnabled(true);
    // The fade starts from fully transparent, even if an earlier one was under way, and taps are
    // accepted only once it completes.
    menu._mainMenuCanvasGroup->SetAlpha(0.0f);
    FadeGroup(*menu._mainMenuCanvasGroup, 1.0f, FadeInSeconds).OnComplete([&menu] {
        menu._mainMenuRaycaster->SetEnabled(true);
    });
    // The middle layer returns first and the top one 0.2 s later, the reverse of Hide. Without
    // waves both stay where they are, which after a Hide is their position below the screen.
    if (withWaves) {
        SlideTo(*menu._middleBackground, 0.0f, 0.0f, false);
        SlideTo(*menu._topBackground, 0.0f, SlideStagger, false);
    }
}

void MainMenuBehavior::Hide(bool /*hideBanner*/) {
    MainMenuBehavior& menu = Instance();
    if (menu._settings->IsExpanded()) {
        menu._settings->HidePanel(true);
    }
    // Taps stop at once, before any animation, so a second press cannot start another way out of
    // the menu.
    menu._mainMenuRaycaster->SetEnabled(false);
    SlideTo(*menu._topBackground, TopAwayY, 0.0f, true);
    // This layer starts 0.2 s late and slides for 0.5 s, so the whole exit takes 0.7 s although
    // the fade is over after 0.5 s.
    SlideTo(*menu._middleBackground, MiddleAwayY, SlideStagger, true);
    menu._mainMenuCanvasGroup->SetAlpha(1.0f);
    FadeGroup(*menu._mainMenuCanvasGroup, 0.0f, LeaveSeconds).OnComplete([&menu] {
        menu._mainMenuCanvas->SetEnabled(false);
    });
}

void MainMenuBehavior::SlideTo(Engine::RectTransform& background, float y, float delay, bool leaving) {
    // A slide still running on this layer is dropped first, otherwise two tweens would set its
    // position against each other.
    Tween::KillTweensOf(&background);
    Tween::To<Engine::Vector2>(
        Engine::TweenTarget::Of(background), [&background] { return background.AnchoredPosition(); },
        [&background](const Engine::Vector2& position) { background.SetAnchoredPosition(position); },
        Engine::Vector2(0.0f, y), SlideSeconds)
        .SetDelay(delay)
        .SetEase(leaving ? Ease::SineIn : Ease::SineOut);
}

bool MainMenuBehavior::IsTablet() {
    return WiderThanReference(*Instance()._viewportCanvasScaler);
}

void MainMenuBehavior::SetupUIForScreenRatio(Engine::CanvasScaler& canvasScaler) {
    // Only a wide screen changes the scaler; any other keeps the match it was built with.
    if (WiderThanReference(canvasScaler)) {
        canvasScaler.SetMatchWidthOrHeight(1.0f);
    }
}

void MainMenuBehavior::PlayButton() {
    Hide(false);
    // The 0.7 s lets both hills finish sliding before play begins.
    GetWorld().GetScheduler().Delay(
        PlayDelay, [] { GameController::Play(); }, Life());
}

void MainMenuBehavior::SelectLevelButton() {
    Hide(false);
    // The 0.5 s equals the menu's fade out, so the next screen begins to appear just as the menu
    // is gone, while the middle layer still has 0.2 s to slide.
    GetWorld().GetScheduler().Delay(
        ScreenDelay, [] { LevelSelectionBehavior::Show(); }, Life());
}

void MainMenuBehavior::DailyRewardButton() {
    Hide(false);
    GetWorld().GetScheduler().Delay(
        ScreenDelay, [] { DailyRewardController::Show(); }, Life());
}

void MainMenuBehavior::WatchAdForCoins() {
    // There is no Hide here, unlike the other buttons, so the menu keeps its state.
    ScreenAdverts::RewardedCoins(*this);
}

}  // namespace Varnex
