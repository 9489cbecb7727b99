/*
 * Receives the iOS shell's text messages and passes each result to whoever waits for it: the
 * adapter for start-up and rewarded adverts, iOSUtil's stored callbacks for album saves. The
 * messages reach it through handlers registered in Awake.
 */
#include "sdk/platform/ios/ios_receiver.h"

#include "framework/utility/debug.h"
#include "platform/engine/message_bus.h"
#include "platform/engine/world.h"
#include "sdk/platform/base/ov_sdk_base.h"
#include "sdk/platform/ios/ios_util.h"
#include "services/analytics/service_answer.h"
#include "services/vocabulary/sdk_event.h"

namespace OrventFramework {
namespace {

using OrventSDK::DataStruct;
using OrventSDK::SDKEvent;
using Utility::Debug;

}  // namespace

void iOSReceiver::Awake() {
    auto& messages = GetWorld().Messages();
    // The shell addresses handlers by these strings, so they must stay the same as the names it
    // sends.
    messages.RegisterHandler(*this, "SDKInitComplete",
                             [this](const std::string& text) { SDKInitComplete(text); });
    messages.RegisterHandler(*this, "CallRewardComplete",
                             [this](const std::string& text) { CallRewardComplete(text); });
    messages.RegisterHandler(*this, "SaveImageToAlbumResult",
                             [this](const std::string& text) { SaveImageToAlbumResult(text); });
}

void iOSReceiver::FailLogin(const std::string& message) {
    if (_adapter->LoginFail) {
        _adapter->LoginFail(message);
    }
}

// The message is only logged; the configuration itself is fetched from iOSUtil. Each path ends in
// either LoginFail or LoginSuc, where set.
void iOSReceiver::SDKInitComplete(const std::string& message) {
    Debug::LogFM("iOSReceiver.SDKInitComplete.message = " + message);
    const std::string configuration = iOSUtil::Instance().GetOnLineData();
    if (configuration.empty()) {
        FailLogin(" iOSUtil.Instance.GetOnLineData fail");
        return;
    }
    Debug::LogFM("OViOS.GetOnLineData.str = " + configuration);
    // A configuration that does not parse must still end the start-up's wait: it takes the no-data path.
    std::string error;
    const auto loginData = OrventSDK::ParseServiceAnswer<DataStruct::LoginData>(configuration, error);
    if (!loginData) {
        Debug::LogFM("OViOS.GetOnLineData.error = " + error);
        FailLogin(error);
        return;
    }
    // The data is stored before LoginSuc and the event run, so that both can read it from the
    // adapter.
    _adapter->SetLoginData(loginData);
    if (_adapter->LoginSuc) {
        _adapter->LoginSuc();
    }
    SDKEvent::GetOnlineDataSuc.Raise(*_adapter->GetLoginData());
}

// Only the exact text "1" counts as watched; "0" or an empty text settles the advert as not
// watched.
void iOSReceiver::CallRewardComplete(const std::string& message) {
    Debug::LogFM("iOSReceiver.CallRewardComplete.message = " + message);
    // The message names no request: it ends the one in flight, and a repeat finds none.
    _adapter->SettleRewardInFlight(message == "1", "iOSReceiver.CallRewardComplete");
}

void iOSReceiver::SaveImageToAlbumResult(const std::string& message) {
    iOSUtil& util = iOSUtil::Instance();
    // Any text other than "1" is a failure and is handed on as its reason.
    if (message == "1") {
        if (util.SaveImageToAlbumSuc) {
            util.SaveImageToAlbumSuc();
        }
    } else if (util.SaveImageToAlbumFail) {
        util.SaveImageToAlbumFail(message);
    }
}

}  // namespace OrventFramework
