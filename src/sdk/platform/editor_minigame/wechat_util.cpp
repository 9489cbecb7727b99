/*
 * Turns each player milestone into an operation name and a list of text values, and passes them
 * all through Report, the one place that decides whether they are sent.
 */
#include "sdk/platform/editor_minigame/wechat_util.h"

#include "sdk/config/platform_configs.h"

namespace OrventSDK {

WeChatUtil& WeChatUtil::Instance() {
    return Engine::World::Current().Service<WeChatUtil>();
}

void WeChatUtil::DnSetOpenId(const std::string& openid) {
    Report("DnSetOpenId", {openid});
}

void WeChatUtil::DnOnRegister() {
    Report("DnOnRegister", {});
}

void WeChatUtil::DnOnReActive(int backFlowDay) {
    Report("DnOnReActive", {std::to_string(backFlowDay)});
}

void WeChatUtil::DnOnAddToWishlist(const std::string& type) {
    Report("DnOnAddToWishlist", {type});
}

void WeChatUtil::DnOnShare(const std::string& target) {
    Report("DnOnShare", {target});
}

void WeChatUtil::DnOnCreateRole(const std::string& roleName) {
    Report("DnOnCreateRole", {roleName});
}

void WeChatUtil::DnOnTutorialFinish() {
    Report("DnOnTutorialFinish", {});
}

// The order of the values is level, then power: level 3 with power 120 is sent as "3", "120".
void WeChatUtil::DnOnUpdateLevel(int level, int power) {
    Report("DnOnUpdateLevel", {std::to_string(level), std::to_string(power)});
}

void WeChatUtil::DnOnViewContent(const std::string& item) {
    Report("DnOnViewContent", {item});
}

// Has no operation of its own: it arrives as DnOnViewContent with the item "Mall".
void WeChatUtil::DnOnViewMall() {
    DnOnViewContent(MallItem);
}

void WeChatUtil::DnOnViewActivity() {
    DnOnViewContent(ActivityItem);
}

void WeChatUtil::Report(const char* operation, const std::vector<std::string>& values) {
    // The switch is read at each report, and a milestone that finds it off or no reporter set is
    // dropped, not queued.
    if (_reporter && WeChatConfig::Get().IsOpenDnSDK) {
        _reporter->Report(operation, values);
    }
}

}  // namespace OrventSDK
