// The Android shell's "ReceiverResult" messages are outside input: whatever text arrives, the
// receiver must not crash, must pay a rewarded request at most once (and raise RewardClose with
// it), and must end the login wait at most once, even when the same message comes again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/message_bus.h"
#include "platform/engine/world.h"
#include "platform/hosts/android_bridge.h"
#include "sdk/platform/android/android_receiver.h"
#include "sdk/platform/android/android_util.h"
#include "sdk/platform/android/ov_android.h"
#include "services/vocabulary/sdk_event.h"

namespace {

struct Answers {
    int rewardSuc = 0;
    int rewardFail = 0;
    int rewardClose = 0;
    int login = 0;
};

// A shell that takes every call, so the rewarded request stays in flight for the fuzzed answer.
class SilentShell final : public Hosts::AndroidShell {
  public:
    Hosts::JavaValue CallStatic(std::string_view, std::string_view, const Hosts::JavaArguments&) override {
        return {};
    }
};

void Check(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Log::SetEnabled(false);
    const std::string message(reinterpret_cast<const char*>(data), size);
    Answers answers;
    {
        Engine::World world;
        world.Service<Hosts::AndroidBridge>().SetShell(std::make_unique<SilentShell>());
        auto& adapter = world.CreateObject("OrventSDK").AddComponent<OrventSDK::OVAndroid>();
        adapter.Init();
        const Engine::Subscription closed =
            OrventSDK::SDKEvent::RewardClose.Subscribe([&answers](bool) { ++answers.rewardClose; });
        adapter.ShowReward(
            "", [&answers] { ++answers.rewardSuc; }, [&answers] { ++answers.rewardFail; });
        auto& util = OrventSDK::AndroidUtil::Instance();
        util.LoginSuc = [&answers](const OrventSDK::DataStruct::LoginData&) { ++answers.login; };
        util.LoginFail = [&answers](const std::string&) { ++answers.login; };

        auto* receiver =
            world.Find(OrventSDK::AndroidReceiver::ObjectName)->GetComponent<OrventSDK::AndroidReceiver>();
        receiver->ReceiverResult(message);
        // The same text again, the way the shell delivers it: through the message bus.
        world.Messages().SendMessage(OrventSDK::AndroidReceiver::ObjectName, "ReceiverResult", message);
        world.Tick(1.0f / 60.0f);
    }
    Check(answers.rewardSuc + answers.rewardFail <= 1);
    Check(answers.rewardClose == answers.rewardSuc + answers.rewardFail);
    Check(answers.login <= 1);
    return 0;
}
