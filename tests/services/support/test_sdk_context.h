#pragma once

#include <optional>
#include <string>
#include <utility>

#include "services/context/sdk_context.h"
#include "services/web_client/http_manager.h"

namespace TestSupport {

// The SDK as the online services see it, with every fact in the test's hand: a fixed player who
// can be switched, the editor's platform and game version, the archive and level-record switches,
// the online configuration and the player's profile (refused with `profileError`).
class TestSDKContext final : public OrventSDK::SDKContext {
  public:
    std::string openId = "player-A";
    bool archive = true;
    bool levelTrack = true;
    std::optional<OrventSDK::DataStruct::LoginData> loginData;
    OrventSDK::DataStruct::UserInfo profile{.nickName = "小明", .avatarUrl = "http://127.0.0.1/a.png"};
    std::string profileError;
    int level = 0;
    std::string levelModel;
    Clock::time_point rewardAdStartTime;

    // Asks the server for the player's online configuration, as an adapter does when it starts.
    void FetchLoginData() {
        OrventFramework::HttpManager::Instance().Get1(
            "mini/login/login?dataVersion=0&gameVersion=1&newArchiveVersion=1",
            [this](const std::string& answer) {
                if (auto response = OrventSDK::ParseRecord<OrventSDK::DataStruct::LoginRepon>(answer)) {
                    loginData = std::move(response->data);
                }
            },
            nullptr, GetHttpHeader());
    }

    OrventFramework::HttpHeaders GetHttpHeader() override {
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
    std::string GetOpenId() override { return openId; }
    std::string GetPlatform() override { return "1"; }
    int GetGameVersion() override { return 1; }
    bool LevelTrack() override { return levelTrack; }
    bool IsArchive() override { return archive; }
    const OrventSDK::DataStruct::LoginData* GetLoginData() const override {
        return loginData ? &*loginData : nullptr;
    }
    void GetUserInfo(UserInfoCallback suc, ErrorCallback fail) override {
        if (profileError.empty()) {
            suc(profile);
        } else {
            fail(1, profileError);
        }
    }
    void SetLevel(int levelInPlay, const std::string& model) override {
        level = levelInPlay;
        levelModel = model;
    }
    Clock::time_point RewardAdStartTime() const override { return rewardAdStartTime; }
};

}  // namespace TestSupport
