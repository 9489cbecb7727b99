#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/registered_instance.h"

namespace Engine {
class Canvas;
class CanvasGroup;
class CanvasScaler;
class GraphicRaycaster;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Varnex {

class MovingBackground;
class SettingsPanel;

// The first screen of the game scene: the coin balance, Play, the level selection, the daily
// reward and the settings panel over a layered background whose two upper layers slide away when
// the menu leaves and slide back when it returns, and a button that pays coins for a rewarded advert. Once
// per game start it opens the daily reward by itself, as soon as it is idle, when today's reward is still
// unclaimed.
class MainMenuBehavior final : public Engine::Component, public Engine::RegisteredInstance<MainMenuBehavior> {
  public:
    static constexpr float FadeInSeconds = 0.4f;
    static constexpr float LeaveSeconds = 0.5f;
    static constexpr float SlideSeconds = 0.5f;
    static constexpr float SlideStagger = 0.2f;
    static constexpr float PlayDelay = 0.7f;
    static constexpr float ScreenDelay = 0.5f;

    struct Elements {
        Engine::Canvas* mainMenuCanvas = nullptr;
        Engine::CanvasGroup* mainMenuCanvasGroup = nullptr;
        Engine::GraphicRaycaster* mainMenuRaycaster = nullptr;
        Engine::CanvasScaler* viewportCanvasScaler = nullptr;
        Engine::Image* title = nullptr;
        SettingsPanel* settings = nullptr;
        Engine::Text* coinsAmount = nullptr;
        Engine::Text* coinsForAdText = nullptr;
        Engine::Image* adsImage = nullptr;
        Engine::Image* coinImage = nullptr;
        Engine::RectTransform* topBackground = nullptr;
        Engine::RectTransform* middleBackground = nullptr;
        Engine::RectTransform* bottomBackground = nullptr;
        Engine::RectTransform* movingBackground = nullptr;
        MovingBackground* movingBackgroundMaterial = nullptr;
    };

    explicit MainMenuBehavior(const Elements& elements);

    static void SetCoinsAmount(int coins);
    // Brings the menu in; with waves the two sliding backgrounds come back too.
    static void Show(bool withWaves);
    // `hideBanner` is kept for the callers that pass it; it changes nothing.
    static void Hide(bool hideBanner);
    // A screen noticeably wider in proportion than the layout's reference resolution.
    static bool IsTablet();
    static void SetupUIForScreenRatio(Engine::CanvasScaler& canvasScaler);

    void PlayButton();
    void SelectLevelButton();
    void DailyRewardButton();
    // Pays the game's advert payout for each rewarded advert watched to the end; the menu stays up.
    void WatchAdForCoins();

    // Up and idle: the menu takes taps.
    bool IsIdle() const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    static void SlideTo(Engine::RectTransform& background, float y, float delay, bool leaving);

    Engine::Ref<Engine::Canvas> _mainMenuCanvas;
    Engine::Ref<Engine::CanvasGroup> _mainMenuCanvasGroup;
    Engine::Ref<Engine::GraphicRaycaster> _mainMenuRaycaster;
    Engine::Ref<Engine::CanvasScaler> _viewportCanvasScaler;
    Engine::Ref<Engine::Image> _title;
    Engine::Ref<SettingsPanel> _settings;
    Engine::Ref<Engine::Text> _coinsAmount;
    Engine::Ref<Engine::Text> _coinsForAdText;
    Engine::Ref<Engine::Image> _adsImage;
    Engine::Ref<Engine::Image> _coinImage;
    Engine::Ref<Engine::RectTransform> _topBackground;
    Engine::Ref<Engine::RectTransform> _middleBackground;
    Engine::Ref<Engine::RectTransform> _bottomBackground;
    Engine::Ref<Engine::RectTransform> _movingBackground;
    Engine::Ref<MovingBackground> _movingBackgroundMaterial;
};

}  // namespace Varnex
