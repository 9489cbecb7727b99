#pragma once

#include <utility>

#include "platform/engine/multicast_event.h"
#include "platform/engine/ref.h"
#include "platform/engine/registered_instance.h"
#include "screens/menu/screen_art.h"
#include "screens/results/result_canvas_behavior.h"

namespace Varnex {

// The screen after a won level: Next goes on to the following level, Replay plays the same level
// again and Home returns to the main menu; Replay and Home still record the win. A rewarded advert
// pays coins as often as the player watches one; the screen stays open. It shows the coins the
// level's matches paid.
class LevelCompleteCanvasBehavior final : public ResultCanvasBehavior,
                                          public Engine::RegisteredInstance<LevelCompleteCanvasBehavior> {
  public:
    LevelCompleteCanvasBehavior(Parts parts, const ScreenArt::AdvertPlate& coinsForAd,
                                Engine::Text& coinsEarned);

    static void Show();
    static void Hide();

    // Button handlers.
    void HomeButton();
    void ReplayButton();
    void PlayNextLevelButton();
    void CoinsForAdButton();

  protected:
    void Awake() override;

  private:
    Engine::Ref<Engine::Text> _coinsForAdsText;
    Engine::Ref<Engine::Image> _adsImage;
    Engine::Ref<Engine::Image> _coinImage;
    Engine::Ref<Engine::Text> _coinsEarned;
    Engine::Subscription _boardEnded;
};

}  // namespace Varnex
