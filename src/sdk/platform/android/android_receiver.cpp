#include "sdk/platform/android/android_receiver.h"

#include <utility>

#include "framework/utility/debug.h"
#include "platform/engine/input.h"
#include "platform/engine/message_bus.h"
#include "platform/engine/world.h"
#include "platform/net/answer_quote.h"
#include "sdk/platform/android/android_util.h"
#include "sdk/platform/base/ov_sdk_base.h"

namespace OrventSDK {

OV_JSON_RECORD(AndroidReceiver::ReceiverData, code, flag, logindata)

namespace {

using OrventFramework::Utility::Debug;

// Runs a stored one-shot callback and forgets it, so a repeated message cannot run it twice.
template <class Callback, class... Args>
void CallOnce(Callback& callback, Args&&... args) {
    Callback taken = std::move(callback);
    callback = nullptr;
    if (taken) {
        taken(std::forward<Args>(args)...);
    }
}

}  // namespace

void AndroidReceiver::Awake() {
    GetWorld().Messages().RegisterHandler(*this, "ReceiverResult",
                                          [this](const std::string& json) { ReceiverResult(json); });
}

void AndroidReceiver::ReceiverResult(const std::string& json) {
    Debug::LogSDK("AndroidReceiver.ReceiverResult.json = " + Net::QuoteAnswer(json));
    const std::optional<ReceiverData> data = ParseRecord<ReceiverData>(json);
    if (!data) {
        Debug::LogSDK("AndroidReceiver.ReceiverResult.error = the message is not a JSON object");
        return;
    }
    switch (data->code) {
        case AndroidUtil::ACTION_AD_REWARD:
            OnReward(*data);
            break;
        case AndroidUtil::ACTION_LOGIN_SUC:
            OnLoginSuccess(*data);
            break;
        case AndroidUtil::ACTION_LOGIN_FAIL:
            OnLoginFailure();
            break;
        case AndroidUtil::ACTION_BACK:
            OnBack();
            break;
        default:
            break;
    }
}

void AndroidReceiver::OnReward(const ReceiverData& data) const {
    // The shell's result names no request: it is the one in flight's, and a repeat finds none.
    _adapter->SettleRewardInFlight(data.flag == 1, "AndroidReceiver.ReceiverResult");
}

// The shell's Back reaches the game as the Back key, the way a Back key of the device itself would.
void AndroidReceiver::OnBack() {
    Engine::Input& input = GetWorld().GetInput();
    input.PushKeyDown(Engine::KeyCode::Back);
    input.PushKeyUp(Engine::KeyCode::Back);
}

void AndroidReceiver::OnLoginSuccess(const ReceiverData& data) {
    AndroidUtil& util = AndroidUtil::Instance();
    if (data.logindata) {
        CallOnce(util.LoginSuc, *data.logindata);
    } else {
        CallOnce(util.LoginFail, std::string("ReceiverData.logindata = null"));
    }
}

void AndroidReceiver::OnLoginFailure() {
    CallOnce(AndroidUtil::Instance().LoginFail, std::string("AndroidReceiver.OnLoginFail"));
}

}  // namespace OrventSDK
