#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "services/vocabulary/data_struct.h"
#include "services/web_client/http_manager.h"

namespace OrventSDK {

// What the online services need of the SDK that runs them: the standard header set, the player's
// and the game's identity, the online configuration, the level in play and the user's profile.
// The SDK hands one to each service when it brings the service up, so no service reaches up into
// the SDK's facade or its platform adapters.
class SDKContext {
  public:
    using Clock = std::chrono::system_clock;
    using UserInfoCallback = std::function<void(const DataStruct::UserInfo&)>;
    using ErrorCallback = std::function<void(int, const std::string&)>;

    virtual ~SDKContext() = default;

    virtual OrventFramework::HttpHeaders GetHttpHeader() = 0;
    virtual std::string GetOpenId() = 0;
    virtual std::string GetPlatform() = 0;
    virtual int GetGameVersion() = 0;
    // Whether the online configuration switches the level records on for this player.
    virtual bool LevelTrack() = 0;
    virtual bool IsArchive() = 0;
    // Null until the online configuration arrived.
    virtual const DataStruct::LoginData* GetLoginData() const = 0;
    virtual void GetUserInfo(UserInfoCallback suc, ErrorCallback fail) = 0;
    // Remembers the level in play and its mode.
    virtual void SetLevel(int level, const std::string& model) = 0;
    // When the rewarded advert now on screen was asked for.
    virtual Clock::time_point RewardAdStartTime() const = 0;

    const DataStruct::GameConfig* GetGameConfig() const { return GameConfigOf(GetLoginData()); }
    const DataStruct::ClassAscribeto* GetAscribeto() const { return AscribetoOf(GetLoginData()); }
};

}  // namespace OrventSDK
