/*
 * Builds the advert test scene: a scripted shell goes into the bridge, the SDK starts on top of
 * it, and the screens follow. Requests are then counted from the calls the shell recorded, and
 * rewards are answered by a message to the SDK's receiver.
 */
#include "screens/adverts/advert_scene.h"

#include <memory>

#include "platform/engine/game_object.h"
#include "platform/engine/message_bus.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/text.h"
#include "platform/hosts/android_bridge.h"
#include "sdk/facade/ov.h"

namespace Varnex {

AdvertScene::AdvertScene(std::unique_ptr<LevelDatabase> levels, const std::string& gameConfig)
    : ScreensScene(std::move(levels)) {
    auto scripted = std::make_unique<TestSupport::ScriptedAndroidShell>();
    scripted->answers["getLoginData"] = R"({"code":200,"data":{"gameConfig":)" + gameConfig + "}}";
    // Taken before the move below: the bridge owns the shell, and this pointer only observes it.
    shell = scripted.get();
    world.Service<Hosts::AndroidBridge>().SetShell(std::move(scripted));
    OrventSDK::OV::Init();
    BuildWithScreens();
    world.AdvanceFrames(2);
}

int AdvertScene::RewardRequests() const {
    return shell->CountOf("callPay");
}

int AdvertScene::InterstitialRequests() const {
    return shell->CountOf("showResultAd");
}

void AdvertScene::AnswerReward(bool earned) {
    world.Messages().SendMessage("androidReceiverObj", "ReceiverResult",
                                 earned ? R"({"code":2200,"flag":1})" : R"({"code":2200,"flag":0})");
    // Lets the answer take effect before the test looks at the screens.
    world.AdvanceFrames(2);
}

std::string AdvertScene::TextAt(const std::string& path) const {
    return Named(path).GetGameObject().GetComponent<Engine::Text>()->GetText();
}

}  // namespace Varnex
