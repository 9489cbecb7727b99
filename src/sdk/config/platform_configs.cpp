/*
 * Copies the values of the deployment settings file into the per-platform settings objects.
 * ApplyPlatformDeployment goes through the platforms one by one, pairing key names with member
 * pointers, and Apply hands each table to the framework together with the GameVersion entry.
 * Switches and a few extra keys are read one at a time. The constructors set just the banner
 * rectangles, which depend on the screen width and so can't be plain initialisers.
 */
#include "sdk/config/platform_configs.h"

#include <array>
#include <optional>
#include <utility>

#include "platform/engine/world.h"

namespace OrventSDK {
namespace {

using OrventFramework::DeployedInteger;
using OrventFramework::DeployedText;
using OrventFramework::DeploymentSettings;

// Banner rectangles span the screen as it is when the settings are first used.
Engine::Vector4 FullWidthBanner(float height) {
    // A settings object may be built while no world exists; the width then comes from a default
    // ScreenInfo. With a screen 1080 wide and a height of 300 the result is (0, 0, 1080, 300).
    const float width = Engine::World::HasCurrent()
                            ? static_cast<float>(Engine::World::Current().Screen().width)
                            : Engine::ScreenInfo{}.width;
    return {0.0f, 0.0f, width, height};
}

// Kept apart from the text tables because it is an integer; T must have an int member GameVersion.
template <class T>
constexpr std::array<DeployedInteger<T>, 1> GameVersionSetting() {
    return {DeployedInteger<T>{"GameVersion", &T::GameVersion}};
}

// Writes into the object T::Get() returns, so a copy of the settings taken earlier doesn't see the
// new values. N follows from the table's length, so a key can be added without touching this
// template.
template <class T, std::size_t N>
void Apply(const DeploymentSettings& settings, const char* section,
           const std::array<DeployedText<T>, N>& texts) {
    OrventFramework::ApplyDeployment(T::Get(), settings, section, texts, GameVersionSetting<T>());
}

// T needs these six text fields; the hosts derived from MiniGameHostConfig inherit them. A field
// that just one host has doesn't belong here, see GEAppKey of OVKSConfig below.
template <class T>
void ApplyMiniGameHost(const DeploymentSettings& settings, const char* section) {
    Apply<T>(settings, section,
             std::array{DeployedText<T>{"UMID", &T::UMID}, DeployedText<T>{"AppID", &T::AppID},
                        DeployedText<T>{"BannerId", &T::BannerId}, DeployedText<T>{"RewardId", &T::RewardId},
                        DeployedText<T>{"IntersId", &T::IntersId},
                        DeployedText<T>{"GEAccessToken", &T::GEAccessToken}});
}

}  // namespace

OVEditorConfig::OVEditorConfig() : BannerStyle(FullWidthBanner(300.0f)) {}
WeChatConfig::WeChatConfig() : BannerStyle(FullWidthBanner(300.0f)) {}
TouTiaoConfig::TouTiaoConfig() : BannerStyle(FullWidthBanner(300.0f)) {}
OVQQConfig::OVQQConfig() : BannerStyle(FullWidthBanner(100.0f)) {}
OVAliPayConfig::OVAliPayConfig() : BannerStyle(FullWidthBanner(100.0f)) {}

void ApplyPlatformDeployment(const DeploymentSettings& settings) {
    using A = AndroidConfig;
    // Key and member pointer are paired by hand here and in the tables below. The compiler checks
    // that the member exists, not that the key spells the same name.
    Apply<A>(
        settings, "AndroidConfig",
        std::array{DeployedText<A>{"UMID", &A::UMID}, DeployedText<A>{"GEAccessToken", &A::GEAccessToken},
                   DeployedText<A>{"GEAppKey", &A::GEAppKey}});
    // Whether the host asks for the compliance dialogs and keeps a cloud archive is the deployment's:
    // the desktop stand-in does all three, a phone build that leaves them out keeps the defaults.
    for (const auto& [key, field] :
         {std::pair{"IsPrivacy", &A::IsPrivacy}, std::pair{"IsRealName", &A::IsRealName},
          std::pair{"IsArchive", &A::IsArchive}}) {
        // Tests whether the key is present, not its value: a false in the file is written too,
        // while an absent key leaves the field alone.
        if (const std::optional<bool> value = settings.Switch("AndroidConfig", key)) {
            A::Get().*field = *value;
        }
    }
    using I = OViOSConfig;
    // Just the texts and GameVersion are taken from this section; NeedOnlineData and IsArchieve
    // keep the values of the header.
    Apply<I>(
        settings, "OViOSConfig",
        std::array{
            DeployedText<I>{"UMID", &I::UMID}, DeployedText<I>{"TopOnId", &I::TopOnId},
            DeployedText<I>{"TopOnKey", &I::TopOnKey}, DeployedText<I>{"TopOnBannerId", &I::TopOnBannerId},
            DeployedText<I>{"TopOnIntersId", &I::TopOnIntersId},
            DeployedText<I>{"TopOnRewardId", &I::TopOnRewardId}, DeployedText<I>{"AppId", &I::AppId},
            DeployedText<I>{"GEAccessToken", &I::GEAccessToken}, DeployedText<I>{"GEAppKey", &I::GEAppKey}});
    using E = OVEditorConfig;
    Apply<E>(settings, "OVEditorConfig",
             std::array{DeployedText<E>{"UMID", &E::UMID}, DeployedText<E>{"OpenId", &E::OpenId},
                        DeployedText<E>{"AvatarUrl", &E::AvatarUrl}});
    using W = WeChatConfig;
    Apply<W>(
        settings, "WeChatConfig",
        std::array{
            DeployedText<W>{"UMID", &W::UMID}, DeployedText<W>{"AppID", &W::AppID},
            DeployedText<W>{"Appsecret", &W::Appsecret}, DeployedText<W>{"BannerId", &W::BannerId},
            DeployedText<W>{"RewardId", &W::RewardId}, DeployedText<W>{"IntersId", &W::IntersId},
            DeployedText<W>{"MoreGrid", &W::MoreGrid}, DeployedText<W>{"MatrixGrid", &W::MatrixGrid},
            DeployedText<W>{"SingleGrid", &W::SingleGrid}, DeployedText<W>{"CloudEnvId", &W::CloudEnvId},
            DeployedText<W>{"ClubImageUrl", &W::ClubImageUrl}, DeployedText<W>{"DnAppId", &W::DnAppId},
            DeployedText<W>{"DnSecretKey", &W::DnSecretKey}, DeployedText<W>{"DnDataId", &W::DnDataId},
            DeployedText<W>{"GEAccessToken", &W::GEAccessToken}, DeployedText<W>{"GEAppKey", &W::GEAppKey}});
    using T = TouTiaoConfig;
    // Has its own table because the class doesn't derive from MiniGameHostConfig and carries
    // GEAppKey as well.
    Apply<T>(settings, "TouTiaoConfig",
             std::array{DeployedText<T>{"UMID", &T::UMID}, DeployedText<T>{"AppID", &T::AppID},
                        DeployedText<T>{"BannerId", &T::BannerId}, DeployedText<T>{"RewardId", &T::RewardId},
                        DeployedText<T>{"IntersId", &T::IntersId},
                        DeployedText<T>{"GEAccessToken", &T::GEAccessToken},
                        DeployedText<T>{"GEAppKey", &T::GEAppKey}});
    ApplyMiniGameHost<OVQQConfig>(settings, "OVQQConfig");
    ApplyMiniGameHost<OVKSConfig>(settings, "OVKSConfig");
    ApplyMiniGameHost<OVHuaWeiConfig>(settings, "OVHuaWeiConfig");
    ApplyMiniGameHost<OVAliPayConfig>(settings, "OVAliPayConfig");
    // OVKSConfig has this key beyond the shared six, so it is read on its own; without it the
    // field stays unchanged.
    if (auto key = settings.Text("OVKSConfig", "GEAppKey")) {
        OVKSConfig::Get().GEAppKey = std::move(*key);
    }
}

}  // namespace OrventSDK
