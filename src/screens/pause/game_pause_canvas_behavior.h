#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/registered_instance.h"

namespace Engine {
class Canvas;
class CanvasGroup;
class GraphicRaycaster;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace Engine

namespace Varnex {

// The overlay the HUD's pause button opens: Resume, Replay and Home, coins for a rewarded advert,
// the coin balance and the audio switches over a dimmed backdrop. While it is open the board takes no taps;
// closing gives the HUD its input back once the closing fade has ended.
class GamePauseCanvasBehavior final : public Engine::Component,
                                      public Engine::RegisteredInstance<GamePauseCanvasBehavior> {
  public:
    static constexpr float AnimationSeconds = 0.5f;
    static constexpr float ReplayDelay = 1.0f;
    static constexpr float HomeDelay = 0.5f;

    struct Elements {
        Engine::Canvas* canvas = nullptr;
        Engine::CanvasGroup* backCanvasGroup = nullptr;
        Engine::GraphicRaycaster* raycaster = nullptr;
        Engine::Transform* pauseText = nullptr;
        Engine::Transform* adsButton = nullptr;
        Engine::Transform* homeButton = nullptr;
        Engine::Transform* playButton = nullptr;
        Engine::Transform* replayButton = nullptr;
        Engine::RectTransform* coinsPanel = nullptr;
        Engine::Text* coinsForAdsText = nullptr;
        Engine::Image* adsimage = nullptr;
        Engine::Image* coinImage = nullptr;
        Engine::Text* coinsAmount = nullptr;
    };

    explicit GamePauseCanvasBehavior(const Elements& elements);

    static void Show();
    // Resume.
    void CloseButton();
    void ReplayButton();
    void HomeButton();
    // Pays the game's advert payout for a rewarded advert watched to the end; the screen stays open.
    void CoinsForAdButton();
    // `interstitialWasDisplayer` is kept for the callers that pass it; it changes nothing.
    void GoHome(bool interstitialWasDisplayer);
    void ReplayLevel(bool interstitialWasDisplayer);

    bool IsOpen() const;

  private:
    void Open();
    void Close();
    void ScaleAnimated(float to);

    Engine::Ref<Engine::Canvas> _canvas;
    Engine::Ref<Engine::CanvasGroup> _backCanvasGroup;
    Engine::Ref<Engine::GraphicRaycaster> _raycaster;
    Engine::Ref<Engine::Text> _coinsForAdsText;
    Engine::Ref<Engine::Image> _adsimage;
    Engine::Ref<Engine::Image> _coinImage;
    Engine::Ref<Engine::Text> _coinsAmount;
    // Title, the advert button, Home, Resume, Replay and the coin panel, in the order they animate; all below
    // the screen's own object, so they live exactly as long as it does.
    std::vector<Engine::Transform*> _animated;
};

}  // namespace Varnex
