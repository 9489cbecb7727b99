#pragma once

#include <functional>

namespace Engine {
class Component;
}

namespace Varnex {

// The screens' way to the SDK's adverts. A rewarded grant runs once, only when the advert has
// paid out, and only while the asking screen still exists: an advert can outlive the scene that
// asked. Before the SDK has started (a scene built without the loading scene) nothing is asked.
class ScreenAdverts final {
  public:
    static void Rewarded(const Engine::Component& screen, std::function<void()> grant);
    // The coins-for-advert grant: the stored coins plus the game's advert payout, then `after`.
    static void RewardedCoins(const Engine::Component& screen, std::function<void()> after = {});
    // The end-of-level interstitial after `level` (from 1); none before the player has reached
    // FirstInterstitialLevel, and past that whether one shows is the SDK's decision.
    static void FinishInterstitial(int level);

    static constexpr int FirstInterstitialLevel = 5;

  private:
    static bool SDKStarted(const char* request);
};

}  // namespace Varnex
