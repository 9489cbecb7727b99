#pragma once

#include <functional>

#include "platform/engine/math.h"
#include "services/vocabulary/data_struct.h"

namespace Engine {
class Camera;
class RectTransform;
}  // namespace Engine

namespace OrventSDK {

// The WeChat host's own buttons laid over the game: the game-club button and the button that asks
// for the player's profile. The host draws them over a screen area the game names; without a host
// there is nothing to draw, and the player has not granted the profile.
class WXSystemBtn final {
  public:
    using UserInfoCallback = std::function<void(const DataStruct::UserInfo&)>;

    WXSystemBtn() = delete;

    // Over the screen area that `tra` covers as `camera` sees it.
    static void CreateClubBtn(const Engine::RectTransform& tra, const Engine::Camera& camera);
    // `rect` is (x, y, width, height) in screen pixels.
    static void CreateClubBtn(const Engine::Vector4& rect);
    static void ShowClubkBtn();
    static void HideClubkBtn();
    static void DestroyClubkBtn();
    static void CreateUserinfoBtn(const Engine::Vector4& rect, UserInfoCallback action);
    static void HasUserInfoAuth(const std::function<void(bool)>& cb);
};

}  // namespace OrventSDK
