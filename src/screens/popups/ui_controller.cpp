/*
 * Drives the menu, progress, game-over, level-completed and pop-up elements handed to the
 * constructor, mostly by toggling objects and chaining tweens. Awake has to run first, since it
 * fetches the pop-up's rectangle and records the fade image's normal alpha. The pop-up styles go
 * through StartPopUp, play their own entrance and end in FadePopUpOut, with _popUpTween holding
 * whichever stage is running so that a new pop-up can stop it. The No-thanks button uses
 * _noThanksButtonTween in the same way.
 */
#include "screens/popups/ui_controller.h"

#include <string>

#include "framework/utility/debug.h"
#include "platform/engine/ease.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/canvas_scaler.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"

namespace Varnex {
namespace {

using Debug = OrventFramework::Utility::Debug;
using Engine::Ease;
using Engine::Tween;

}  // namespace

// Each pointer in Elements must be set: all but the title's rectangle are dereferenced here, and
// that one when the level-completed panel is shown.
UIController::UIController(const Elements& elements, float noThanksAppearDelay)
    : _noThanksAppearDelay(noThanksAppearDelay),
      _mainMenuPanel(Engine::RefTo(*elements.mainMenuPanel)),
      _levelProgressFillImage(Engine::RefTo(*elements.levelProgressFillImage)),
      _currentLevelText(Engine::RefTo(*elements.currentLevelText)),
      _nextLevelText(Engine::RefTo(*elements.nextLevelText)),
      _levelCompletedPanel(Engine::RefTo(*elements.levelCompletedPanel)),
      _tapToContinueText(Engine::RefTo(*elements.tapToContinueText)),
      _levelCompletedCongradsTextRect(elements.levelCompletedCongradsTextRect),
      _gameOverPanel(Engine::RefTo(*elements.gameOverPanel)),
      _noThanksButtonObject(Engine::RefTo(*elements.noThanksButtonObject)),
      _noThanksText(Engine::RefTo(*elements.noThanksText)),
      _gameOverFadeImage(Engine::RefTo(*elements.gameOverFadeImage)),
      _canvasScalerRef(Engine::RefTo(*elements.canvasScalerRef)),
      _popupText(Engine::RefTo(*elements.popupText)),
      _devPanel(Engine::RefTo(*elements.devPanel)) {}

void UIController::Awake() {
    _popUpRect = _popupText->GetGameObject().GetRectTransform();
    // Read before the first game-over, which sets the image's alpha to 0 and fades back to this
    // value.
    _gameOverFadeImageAlpha = _gameOverFadeImage->Alpha();
    SetupUIForScreenRatio();
}

void UIController::SetupUIForScreenRatio() {
    const Engine::ScreenInfo& screen = GetWorld().Screen();
    const Engine::Vector2& reference = _canvasScalerRef->ReferenceResolution();
    // The casts avoid an integer division, which would give 0 for a portrait screen. Example:
    // against a 1080 by 1920 reference (0.5625) a 1536 by 2048 screen (0.75) is wider and matches
    // by height, while 1080 by 2400 (0.45) keeps the scaler's setting.
    if (static_cast<float>(screen.width) / static_cast<float>(screen.height) > reference.x / reference.y) {
        _canvasScalerRef->SetMatchWidthOrHeight(1.0f);
    }
}

void UIController::UpdateLevelProgress(float progress) {
    _levelProgressFillImage->SetFillAmount(progress);
}

void UIController::UpdateLevelsText(int currentLevel) {
    _currentLevelText->SetText(std::to_string(currentLevel));
    _nextLevelText->SetText(std::to_string(currentLevel + 1));
}

void UIController::ShowMainMenu() {
    _mainMenuPanel->SetActive(true);
    _levelCompletedPanel->SetActive(false);
}

void UIController::HideMainMenu() {
    _mainMenuPanel->SetActive(false);
}

void UIController::ShowGameOverPanel() {
    _gameOverFadeImage->GetGameObject().SetActive(true);
    _gameOverFadeImage->SetAlpha(0.0f);
    Tween::Fade(*_gameOverFadeImage, _gameOverFadeImageAlpha, 0.1f).SetEase(Ease::CubicIn);

    // Stops a countdown or fade left from an earlier showing, which could otherwise reveal the
    // button too soon.
    _noThanksButtonTween.Kill();
    _noThanksButtonObject->SetActive(false);
    // A tween used as a timer: its setter does nothing, and only the completion after
    // _noThanksAppearDelay seconds matters.
    _noThanksButtonTween = Tween::To<float>(
                               Engine::TweenTarget::Of(*this), [] { return 0.0f; }, [](const float&) {}, 1.0f,
                               _noThanksAppearDelay)
                               .OnComplete([this] { ShowNoThanksButton(); });
    _gameOverPanel->SetActive(true);
}

void UIController::ShowNoThanksButton() {
    _noThanksButtonObject->SetActive(true);
    _noThanksText->SetColor(Engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    // Kept in the same handle as the countdown, so HideGameOverPanel stops whichever of the two is
    // running.
    _noThanksButtonTween =
        Tween::ColorTo(*_noThanksText, Engine::Color::White(), 0.3f).SetEase(Ease::CubicOut);
}

void UIController::HideGameOverPanel() {
    _noThanksButtonTween.Kill();
    _gameOverFadeImage->GetGameObject().SetActive(false);
    _gameOverPanel->SetActive(false);
}

void UIController::ShowLevelCompletedPanel() {
    _levelCompletedPanel->SetActive(true);
    _tapToContinueText->SetAlpha(0.0f);
    Engine::RectTransform& title = *_levelCompletedCongradsTextRect;
    title.SetLocalScale(Engine::Vector3(0.0f));
    // The title grows from 0 to 1.2 in 0.8 s and settles to 1 in 0.4 s; the hint then fades in
    // over 0.5 s, ending 1.7 s after the call.
    Tween::Scale(title, 1.2f, 0.8f).SetEase(Ease::CubicIn).OnComplete([this, &title] {
        Tween::Scale(title, 1.0f, 0.4f).SetEase(Ease::CubicOut).OnComplete([this] {
            Tween::Fade(*_tapToContinueText, 1.0f, 0.5f).SetEase(Ease::QuadIn);
        });
    });
}

void UIController::StartPopUp(float x, float y) {
    // A tween left running would go on changing the position, scale or alpha set below, and its
    // completion could hide the new text.
    _popUpTween.Kill();
    _popupText->SetText(PopUpText);
    _popupText->SetAlpha(1.0f);
    // Shown by every style, so a pop-up after a finished one (which hid the text) is seen too.
    _popupText->GetGameObject().SetActive(true);
    _popUpRect->SetAnchoredPosition({x, y});
    _popUpRect->SetLocalEulerAngles(Engine::Vector3(0.0f));
    _popUpRect->SetLocalScale(Engine::Vector3(1.0f));
}

void UIController::FadePopUpOut(float wait) {
    _popUpTween = Tween::Fade(*_popupText, 0.0f, 0.2f).SetDelay(wait).OnComplete([this] {
        _popupText->GetGameObject().SetActive(false);
    });
}

void UIController::ShowPositivePopUpText() {
    Engine::RandomSource& random = GetWorld().Random();
    const float x = random.Range(-50.0f, 50.0f);
    const float y = random.Range(-50.0f, 50.0f);
    StartPopUp(x, y);
    _popUpRect->SetLocalEulerAngles({0.0f, 0.0f, random.Range(-20.0f, 20.0f)});
    _popUpRect->SetLocalScale(Engine::Vector3(0.0f));
    _popUpTween = Tween::Scale(*_popUpRect, 1.5f, 0.2f).OnComplete([this] {
        // Reassigning the handle at each stage keeps the current one killable. Entrance 0.3 s,
        // wait 1 s and fade 0.2 s make 1.5 s in all.
        _popUpTween = Tween::Scale(*_popUpRect, 1.0f, 0.1f).OnComplete([this] { FadePopUpOut(1.0f); });
    });
}

void UIController::ShowPositivePopUpTextAlternative() {
    StartPopUp(GetWorld().Random().Range(-50.0f, 50.0f), -240.0f);
    _popUpTween =
        Tween::Value<float>(-220.0f, 0.0f, 0.5f,
                            [this](const float& y) {
                                // The random x set by StartPopUp is read back at each step, so
                                // just the height changes, from -220 to 0.
                                _popUpRect->SetAnchoredPosition({_popUpRect->AnchoredPosition().x, y});
                            })
            .SetEase(Ease::CubicOut)
            .OnComplete([this] { FadePopUpOut(0.0f); });
}

void UIController::ShowNegativePopUpText() {
    Engine::RandomSource& random = GetWorld().Random();
    const float x = random.Range(-50.0f, 50.0f);
    StartPopUp(x, random.Range(150.0f, 200.0f));
    // Taken after StartPopUp, so the end point keeps the new random x and only y drops to 0.
    Engine::Vector3 end = _popUpRect->LocalPosition();
    end.y = 0.0f;
    _popUpTween = Tween::MoveLocal(*_popUpRect, end, 0.2f).SetEase(Ease::BounceOut).OnComplete([this] {
        FadePopUpOut(1.0f);
    });
}

void UIController::ReviveButton() {
    Debug::Log("[UI Module] Revive button pressed");
}
void UIController::NoThanksButton() {
    Debug::Log("[UI Module] No thanks button pressed");
}
void UIController::TapToContinueButton() {
    Debug::Log("[UI Module] Continue button pressed");
}
void UIController::FirstLevelDevButton() {
    Debug::Log("[UI Module] Dev button pressed");
}
void UIController::PrevLevelDevButton() {
    Debug::Log("[UI Module] Dev button pressed");
}
void UIController::NextLevelDevButton() {
    Debug::Log("[UI Module] Dev button pressed");
}
void UIController::ColorDevButton() {
    Debug::Log("[UI Module] Dev button pressed");
}
void UIController::HideDevButton() {
    // Unlike the other button handlers, this one has an effect: it hides the whole developer row.
    _devPanel->SetActive(false);
}

}  // namespace Varnex
