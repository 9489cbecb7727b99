/*
 * Answers the header, profile and level calls from the context's own fields.
 */
#include "services/context/fixed_sdk_context.h"

namespace OrventSDK {

OrventFramework::HttpHeaders FixedSDKContext::GetHttpHeader() {
    OrventFramework::HttpHeaders headers;
    headers["Content-Type"] = "application/json";
    headers["channel"] = "wx";
    headers["platform"] = GetPlatform();
    headers["umid"] = "";
    headers["uuid"] = "uuid-" + openId;
    headers["device"] = "";
    headers["openid"] = openId;
    headers["userTag"] = "";
    return headers;
}

void FixedSDKContext::GetUserInfo(UserInfoCallback suc, ErrorCallback fail) {
    // The callback runs before GetUserInfo returns. The one chosen must not be empty, since
    // calling an empty std::function throws.
    if (profileError.empty()) {
        suc(profile);
    } else {
        fail(1, profileError);
    }
}

void FixedSDKContext::SetLevel(int levelInPlay, const std::string& model) {
    level = levelInPlay;
    levelModel = model;
}

}  // namespace OrventSDK
