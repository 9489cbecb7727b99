#pragma once

#include <string>

#include "platform/engine/multicast_event.h"
#include "platform/engine/process_state.h"
#include "services/vocabulary/data_struct.h"

namespace OrventSDK {

// The SDK's global notifications. Handlers run on the main thread in subscription order and stay
// subscribed as long as the Subscription they got back lives.
struct SDKEvent final {
    SDKEvent() = delete;

    static inline Engine::MulticastEvent<> InitComplete;
    static inline Engine::MulticastEvent<> IntersClose;
    static inline Engine::MulticastEvent<> SpotVideoFinishCall;
    static inline Engine::MulticastEvent<bool> RewardClose;
    static inline Engine::MulticastEvent<const DataStruct::LoginData&> GetOnlineDataSuc;
    static inline Engine::MulticastEvent<const std::string&> GetOnlineDataFail;
    static inline Engine::MulticastEvent<> WeChatHide;
    static inline Engine::MulticastEvent<> WeChatShow;
    static inline Engine::MulticastEvent<> WeChatOnMemoryWarning;
    static inline Engine::MulticastEvent<> WeChatShareCallBack;
    static inline Engine::MulticastEvent<bool> TTBackSideBorder;

  private:
    // The events outlive every World: a handler still subscribed after a test is a leak.
    static inline const Engine::ProcessState::Registration registration = Engine::ProcessState::StaticEvents(
        "SDKEvent", InitComplete, IntersClose, SpotVideoFinishCall, RewardClose, GetOnlineDataSuc,
        GetOnlineDataFail, WeChatHide, WeChatShow, WeChatOnMemoryWarning, WeChatShareCallBack,
        TTBackSideBorder);
};

}  // namespace OrventSDK
