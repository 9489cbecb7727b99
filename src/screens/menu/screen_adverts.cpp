/*
 * Passes the screens' advert requests to the SDK and guards what comes back. Rewarded is the
 * common path: RewardedCoins wraps its payout in a grant and goes through it.
 */
#include "screens/menu/screen_adverts.h"

#include <memory>
#include <string>
#include <utility>

#include "framework/utility/debug.h"
#include "game/game_controller.h"
#include "game/game_settings.h"
#include "platform/engine/component.h"
#include "sdk/facade/ov.h"
#include "sdk/facade/ov_sdk_manager.h"
#include "services/vocabulary/sdk_config.h"

namespace Varnex {

bool ScreenAdverts::SDKStarted(const char* request) {
    if (OrventSDK::OV::API().GetSDK() != nullptr) {
        return true;
    }
    OrventFramework::Utility::Debug::LogWarning(std::string("ScreenAdverts.") + request + ".SDK not started");
    return false;
}

void ScreenAdverts::Rewarded(const Engine::Component& screen, std::function<void()> grant) {
    // Free rewards need no adapter to pay out.
    if (!OrventSDK::SDKConfig::Get().IsFreeReward && !SDKStarted("Rewarded")) {
        return;
    }
    OrventSDK::OV::API().ShowReward(
        [life = screen.Life(), grant = std::move(grant)] {
            const std::shared_ptr<Engine::LifeToken> token = life.lock();
            if (token && token->alive && grant) {
                grant();
            }
        },
        nullptr);
}

void ScreenAdverts::RewardedCoins(const Engine::Component& screen, std::function<void()> after) {
    Rewarded(screen, [after = std::move(after)] {
        // Coins are added before `after` runs, so it can read the new balance.
        GameController::AddCoins(GameSettings::CoinsForAd());
        if (after) {
            after();
        }
    });
}

void ScreenAdverts::FinishInterstitial(int level) {
    // The level is tested first, so level 4 returns without the SDK warning; level 5 is the first
    // to ask.
    if (level >= FirstInterstitialLevel && SDKStarted("FinishInterstitial")) {
        OrventSDK::OV::API().ShowIntersByFinish(level, nullptr, "");
    }
}

}  // namespace Varnex
