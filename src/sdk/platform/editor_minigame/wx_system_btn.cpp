/*
 * Accepts the requests for host buttons and draws nothing; only the profile permission question
 * gets an answer.
 */
#include "sdk/platform/editor_minigame/wx_system_btn.h"

namespace OrventSDK {

void WXSystemBtn::CreateClubBtn(const Engine::RectTransform&, const Engine::Camera&) {}

void WXSystemBtn::CreateClubBtn(const Engine::Vector4&) {}

void WXSystemBtn::ShowClubkBtn() {}

void WXSystemBtn::HideClubkBtn() {}

void WXSystemBtn::DestroyClubkBtn() {}

void WXSystemBtn::CreateUserinfoBtn(const Engine::Vector4&, UserInfoCallback) {}

// Answers no before returning, so the caller can go on at once.
void WXSystemBtn::HasUserInfoAuth(const std::function<void(bool)>& cb) {
    if (cb) {
        cb(false);
    }
}

}  // namespace OrventSDK
