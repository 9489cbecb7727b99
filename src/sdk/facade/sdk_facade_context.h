#pragma once

#include "services/context/sdk_context.h"

namespace OrventSDK {

class OVSDKBase;
class OVSDKManager;

// The facade as the online services see it: the player and game facts of its platform adapter,
// and the level and the rewarded advert it keeps. Before the adapter is attached there is no
// configuration and no archive; asking for the adapter's other facts then is a programming error.
class SDKFacadeContext final : public SDKContext {
  public:
    explicit SDKFacadeContext(OVSDKManager& facade) : _facade(facade) {}

    OrventFramework::HttpHeaders GetHttpHeader() override;
    std::string GetOpenId() override;
    std::string GetPlatform() override;
    int GetGameVersion() override;
    bool LevelTrack() override;
    bool IsArchive() override;
    const DataStruct::LoginData* GetLoginData() const override;
    void GetUserInfo(UserInfoCallback suc, ErrorCallback fail) override;
    void SetLevel(int level, const std::string& model) override;
    Clock::time_point RewardAdStartTime() const override;

  private:
    OVSDKBase& Adapter() const;

    OVSDKManager& _facade;
};

}  // namespace OrventSDK
