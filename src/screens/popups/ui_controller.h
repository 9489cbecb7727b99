#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/registered_instance.h"
#include "platform/engine/tween.h"

namespace Engine {
class CanvasScaler;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Varnex {

// The scene-level UI controller the game was started from: a plain menu panel, a level progress
// bar, a game-over panel whose No-thanks button appears late, a level-completed panel, a floating
// pop-up text with three animation styles and a row of developer buttons. The game's real screens
// replaced it; it stays so the controls bound to it keep working, and its buttons only log.
class UIController final : public Engine::Component, public Engine::RegisteredInstance<UIController> {
  public:
    static constexpr const char* PopUpText = "POP UP TEXT";

    struct Elements {
        Engine::GameObject* mainMenuPanel = nullptr;
        Engine::Image* levelProgressFillImage = nullptr;
        Engine::Text* currentLevelText = nullptr;
        Engine::Text* nextLevelText = nullptr;
        Engine::GameObject* levelCompletedPanel = nullptr;
        Engine::Text* tapToContinueText = nullptr;
        Engine::RectTransform* levelCompletedCongradsTextRect = nullptr;
        Engine::GameObject* gameOverPanel = nullptr;
        Engine::GameObject* noThanksButtonObject = nullptr;
        Engine::Text* noThanksText = nullptr;
        Engine::Image* gameOverFadeImage = nullptr;
        Engine::CanvasScaler* canvasScalerRef = nullptr;
        Engine::Text* popupText = nullptr;
        Engine::GameObject* devPanel = nullptr;
    };

    UIController(const Elements& elements, float noThanksAppearDelay);

    void SetupUIForScreenRatio();
    // 0..1.
    void UpdateLevelProgress(float progress);
    void UpdateLevelsText(int currentLevel);
    void ShowMainMenu();
    void HideMainMenu();
    void ShowGameOverPanel();
    void HideGameOverPanel();
    void ShowLevelCompletedPanel();
    void ShowPositivePopUpText();
    void ShowPositivePopUpTextAlternative();
    void ShowNegativePopUpText();

    void ReviveButton();
    void NoThanksButton();
    void TapToContinueButton();
    void FirstLevelDevButton();
    void PrevLevelDevButton();
    void NextLevelDevButton();
    void ColorDevButton();
    void HideDevButton();

  protected:
    void Awake() override;

  private:
    // Stops the running pop-up and readies the text for a new one, placed at `position`.
    void StartPopUp(float x, float y);
    // Fades the pop-up out after `wait` seconds and deactivates it.
    void FadePopUpOut(float wait);
    void ShowNoThanksButton();

    float _noThanksAppearDelay;
    Engine::Ref<Engine::GameObject> _mainMenuPanel;
    Engine::Ref<Engine::Image> _levelProgressFillImage;
    Engine::Ref<Engine::Text> _currentLevelText;
    Engine::Ref<Engine::Text> _nextLevelText;
    Engine::Ref<Engine::GameObject> _levelCompletedPanel;
    Engine::Ref<Engine::Text> _tapToContinueText;
    Engine::RectTransform* _levelCompletedCongradsTextRect;
    Engine::Ref<Engine::GameObject> _gameOverPanel;
    Engine::Ref<Engine::GameObject> _noThanksButtonObject;
    Engine::Ref<Engine::Text> _noThanksText;
    Engine::Ref<Engine::Image> _gameOverFadeImage;
    Engine::Ref<Engine::CanvasScaler> _canvasScalerRef;
    Engine::Ref<Engine::Text> _popupText;
    Engine::Ref<Engine::GameObject> _devPanel;
    Engine::Tween _popUpTween;
    Engine::Tween _noThanksButtonTween;
    Engine::RectTransform* _popUpRect = nullptr;
    float _gameOverFadeImageAlpha = 1.0f;
};

}  // namespace Varnex
