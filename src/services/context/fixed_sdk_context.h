#pragma once

#include <optional>
#include <string>

#include "services/context/sdk_context.h"

namespace OrventSDK {

// An SDK context whose every fact is a plain field, so the services run without the SDK (tests,
// benchmarks, fuzzing): a player who can be switched, the editor's platform and game version, the
// archive and level-record switches, the online configuration, and a profile that is answered or
// refused with `profileError`. It records the level it is told.
class FixedSDKContext final : public SDKContext {
  public:
    std::string openId = "player-A";
    bool archive = true;
    bool levelTrack = true;
    std::optional<DataStruct::LoginData> loginData;
    DataStruct::UserInfo profile;
    std::string profileError;
    int level = 0;
    std::string levelModel;
    Clock::time_point rewardAdStartTime;

    OrventFramework::HttpHeaders GetHttpHeader() override;
    std::string GetOpenId() override { return openId; }
    std::string GetPlatform() override { return "1"; }
    int GetGameVersion() override { return 1; }
    bool LevelTrack() override { return levelTrack; }
    bool IsArchive() override { return archive; }
    const DataStruct::LoginData* GetLoginData() const override { return loginData ? &*loginData : nullptr; }
    void GetUserInfo(UserInfoCallback suc, ErrorCallback fail) override;
    void SetLevel(int levelInPlay, const std::string& model) override;
    Clock::time_point RewardAdStartTime() const override { return rewardAdStartTime; }
};

}  // namespace OrventSDK
