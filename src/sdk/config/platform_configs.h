#pragma once

#include <string>

#include "framework/bootstrap/deployment_settings.h"
#include "framework/bootstrap/settings_class.h"
#include "platform/engine/math.h"

namespace OrventSDK {

// The identity the SDK reports on each host platform, and the host's own switches. The ids,
// advert units and credentials are deployment settings: each class reads the section of the
// settings file named after it (keys named as the fields). BannerStyle is (x, y, width, height).

struct AndroidConfig final : OrventFramework::SettingsClass<AndroidConfig> {
    std::string UMID;
    int GameVersion = 1;
    std::string Platform = "2";
    float IntersTop = 300.0f;
    bool IsPrivacy = false;
    bool IsRealName = false;
    // The cloud archive of the player's progress; a deployment switches it on.
    bool IsArchive = false;
    std::string GEAccessToken;
    std::string GEAppKey;
};

struct OViOSConfig final : OrventFramework::SettingsClass<OViOSConfig> {
    std::string UMID;
    int GameVersion = 1;
    std::string Platform = "3";
    std::string PlatformString = "appstore";
    bool NeedOnlineData = true;
    bool IsArchieve = false;
    std::string TopOnId;
    std::string TopOnKey;
    std::string TopOnBannerId;
    std::string TopOnIntersId;
    std::string TopOnRewardId;
    std::string AppId;
    std::string GEAccessToken;
    std::string GEAppKey;
};

struct OVEditorConfig final : OrventFramework::SettingsClass<OVEditorConfig> {
    OVEditorConfig();
    std::string UMID;
    int GameVersion = 1;
    std::string Platform = "1";
    std::string PlatformString = "wx";
    bool NeedOnlineData = true;
    bool IsArchive = false;
    std::string OpenId;
    bool IsEnterGameNoData = true;
    bool IsPrivacy = false;
    Engine::Vector4 BannerStyle;
    std::string AvatarUrl;
};

struct WeChatConfig final : OrventFramework::SettingsClass<WeChatConfig> {
    WeChatConfig();
    std::string UMID;
    int GameVersion = 1;
    std::string PlatformString = "wx";
    std::string PlatformIos = "1";
    std::string PlatformAndroid = "1";
    bool IsArchive = false;
    bool CloudArchive = false;
    std::string AppID;
    std::string Appsecret;
    bool IsEnterGameNoData = true;
    std::string BannerId;
    std::string RewardId;
    std::string IntersId;
    std::string MoreGrid;
    std::string MatrixGrid;
    std::string SingleGrid;
    Engine::Vector4 BannerStyle;
    std::string CloudEnvId;
    std::string ShareLocationMenu = "menu";
    std::string ShareLocationReward = "reward";
    std::string ShareLocationInvite = "Invite";
    std::string ClubImageUrl;
    bool IsOpenDnSDK = false;
    std::string DnAppId;
    std::string DnSecretKey;
    std::string DnDataId;
    std::string GEAccessToken;
    std::string GEAppKey;
};

struct TouTiaoConfig final : OrventFramework::SettingsClass<TouTiaoConfig> {
    TouTiaoConfig();
    std::string UMID;
    int GameVersion = 1;
    std::string PlatformString = "tt";
    std::string PlatformIos = "1";
    std::string PlatformAndroid = "1";
    bool NeedOnlineData = true;
    std::string AppID;
    bool IsEnterGameNoData = false;
    std::string BannerId;
    std::string RewardId;
    std::string IntersId;
    Engine::Vector4 BannerStyle;
    std::string GEAccessToken;
    std::string GEAppKey;
};

// The mini-game hosts that share one shape of settings.
template <class T>
struct MiniGameHostConfig : OrventFramework::SettingsClass<T> {
    std::string UMID;
    int GameVersion = 1;
    std::string Platform = "1";
    bool NeedOnlineData = true;
    bool IsArchive = false;
    std::string BannerId;
    std::string RewardId;
    std::string IntersId;
    std::string AppID;
    std::string GEAccessToken;
};

struct OVQQConfig final : MiniGameHostConfig<OVQQConfig> {
    OVQQConfig();
    std::string PlatformString = "qq";
    Engine::Vector4 BannerStyle;
};

struct OVKSConfig final : MiniGameHostConfig<OVKSConfig> {
    std::string PlatformString = "kuaishou";
    std::string GEAppKey;
};

struct OVHuaWeiConfig final : MiniGameHostConfig<OVHuaWeiConfig> {
    std::string PlatformString = "huawei";
};

struct OVAliPayConfig final : MiniGameHostConfig<OVAliPayConfig> {
    OVAliPayConfig();
    std::string PlatformString = "zhifubao";
    Engine::Vector4 BannerStyle;
};

// Fills every platform class from its section of the settings file.
void ApplyPlatformDeployment(const OrventFramework::DeploymentSettings& settings);

}  // namespace OrventSDK
