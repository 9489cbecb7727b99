/*
 * Answers the online services by looking up the facade's platform adapter afresh on each call and
 * passing the question on, so no adapter pointer is kept here and one attached later is picked up
 * at once. The level and the rewarded advert's start time go to the facade itself.
 */
#include "sdk/facade/sdk_facade_context.h"

#include <cassert>

#include "sdk/facade/ov_sdk_manager.h"
#include "sdk/platform/base/ov_sdk_base.h"

namespace OrventSDK {

OVSDKBase& SDKFacadeContext::Adapter() const {
    OVSDKBase* adapter = _facade.GetSDK();
    assert(adapter != nullptr && "an online service asked for the SDK adapter before OV::Init");
    return *adapter;
}

OrventFramework::HttpHeaders SDKFacadeContext::GetHttpHeader() {
    return Adapter().GetHttpHeader();
}

std::string SDKFacadeContext::GetOpenId() {
    return Adapter().GetOpenId();
}

std::string SDKFacadeContext::GetPlatform() {
    return Adapter().GetPlatform();
}

int SDKFacadeContext::GetGameVersion() {
    return Adapter().GetGameVersion();
}

bool SDKFacadeContext::LevelTrack() {
    return Adapter().LevelTrack();
}

// Has its own null check instead of using Adapter(), so that asking before the adapter exists
// gives false and does not hit the assertion.
bool SDKFacadeContext::IsArchive() {
    return _facade.GetSDK() != nullptr && _facade.GetSDK()->IsArchive();
}

const DataStruct::LoginData* SDKFacadeContext::GetLoginData() const {
    return _facade.GetSDK() != nullptr ? _facade.GetSDK()->GetLoginData() : nullptr;
}

void SDKFacadeContext::GetUserInfo(UserInfoCallback suc, ErrorCallback fail) {
    Adapter().GetUserInfo(std::move(suc), std::move(fail));
}

void SDKFacadeContext::SetLevel(int level, const std::string& model) {
    _facade.SetLevel(level, model);
}

SDKContext::Clock::time_point SDKFacadeContext::RewardAdStartTime() const {
    return _facade.StartShowRewardAdTime;
}

}  // namespace OrventSDK
