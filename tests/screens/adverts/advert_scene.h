#pragma once

#include <memory>
#include <string>

#include "screens/menu/screens_scene.h"
#include "support/scripted_android_shell.h"

namespace Varnex {

// The game scene with every screen over a started SDK whose Android shell is scripted: a test
// presses an advert button, then answers the rewarded advert the way the shell does.
class AdvertScene : public ScreensScene {
  public:
    // The shell answers the online configuration with `gameConfig`; by default interstitials are
    // open.
    explicit AdvertScene(std::unique_ptr<LevelDatabase> levels = Database(9),
                         const std::string& gameConfig = R"({"ad_icon":1})");

    // The rewarded advert requests the shell has received.
    int RewardRequests() const;
    int InterstitialRequests() const;
    // The shell's answer to the advert in flight: watched to the end, or closed early.
    void AnswerReward(bool earned);
    std::string TextAt(const std::string& path) const;

    TestSupport::ScriptedAndroidShell* shell = nullptr;
};

}  // namespace Varnex
