/*
 * Checks the configuration objects: their defaults, the choice of a dialog prefab, and how
 * deployment settings in JSON are laid over them. Settings run from ChoosePath to Load, or
 * straight from FromJson, and are then applied in two steps, one for the framework section and one
 * for the platform sections. Each Get hands out an object that is changed in place, so a value
 * written by one statement is what the next one reads, and the order inside a test matters.
 */
#include "services/vocabulary/sdk_config.h"

#include <gtest/gtest.h>

#include "framework/bootstrap/framework_config.h"
#include "sdk/config/platform_configs.h"

namespace OrventSDK {
namespace {

using OrventFramework::DeploymentSettings;
using OrventFramework::FrameworkConfig;

TEST(SDKConfigTest, DefaultsAreTheShippedOnes) {
    EXPECT_EQ(SDKConfig::Get().Version, "1.0.9");
    EXPECT_EQ(SDKConfig::Get().ArchivesMaxTime, 300);
    EXPECT_EQ(SDKConfig::Get().ArchivesChannel, 2);
    EXPECT_TRUE(SDKConfig::Get().EnableBanner);
    EXPECT_EQ(AndroidConfig::Get().Platform, "2");
    EXPECT_EQ(OVEditorConfig::Get().PlatformString, "wx");
    EXPECT_EQ(OVEditorConfig::Get().BannerStyle.w, 300.0f);
    EXPECT_EQ(OVQQConfig::Get().BannerStyle.w, 100.0f);
    EXPECT_EQ(FrameworkConfig::Get().HttpTimeout, 5);
}

TEST(SDKConfigTest, ConfiguredDialogPathWinsOverOrientation) {
    // Choose reads the orientation from this shared setting, so it is set before each call. 1920
    // by 1080 is wider than high and selects the LS prefab; the swapped pair below selects the P
    // prefab.
    FrameworkConfig::Get().ReferenceResolution = {1920.0f, 1080.0f};
    EXPECT_EQ(SDKDialogPaths::Choose("", SDKDialogPaths::PrivacyLS, SDKDialogPaths::PrivacyP),
              "SDKPrefabs/Privacy/PrivacyLSPanel");
    FrameworkConfig::Get().ReferenceResolution = {1080.0f, 1920.0f};
    EXPECT_EQ(SDKDialogPaths::Choose("", SDKDialogPaths::PrivacyLS, SDKDialogPaths::PrivacyP),
              "SDKPrefabs/Privacy/PrivacyPPanel");
    EXPECT_EQ(SDKDialogPaths::Choose("My/Panel", SDKDialogPaths::PrivacyLS, SDKDialogPaths::PrivacyP),
              "My/Panel");
}

TEST(SDKConfigTest, DeploymentSettingsFillOnlyWhatTheyName) {
    const auto settings = DeploymentSettings::FromJson(nlohmann::json::parse(R"({
        "FrameworkConfig": {"BaseUrl": "http://h/", "ConfigKey": 7},
        "OVEditorConfig": {"OpenId": "id_1", "GameVersion": 4, "UMID": 12},
        "OVKSConfig": {"GEAppKey": "k", "BannerId": "b"},
        "AndroidConfig": {"IsPrivacy": true, "IsRealName": 1, "IsArchive": true}
    })"));
    EXPECT_FALSE(AndroidConfig::Get().IsArchive) << "off unless a deployment switches it on";
    // Two calls share one settings object: this one takes the framework section, the next takes
    // the platform sections.
    FrameworkConfig::Get().ApplyDeployment(settings);
    ApplyPlatformDeployment(settings);
    EXPECT_EQ(FrameworkConfig::Get().BaseUrl, "http://h/");
    EXPECT_EQ(FrameworkConfig::Get().ConfigKey, 7);
    // The settings do not name DataUrl, so it keeps its empty default.
    EXPECT_EQ(FrameworkConfig::Get().DataUrl, "");
    EXPECT_EQ(OVEditorConfig::Get().OpenId, "id_1");
    EXPECT_EQ(OVEditorConfig::Get().GameVersion, 4);
    EXPECT_EQ(OVEditorConfig::Get().UMID, "");  // a number where text belongs is ignored
    EXPECT_EQ(OVKSConfig::Get().GEAppKey, "k");
    EXPECT_EQ(OVKSConfig::Get().BannerId, "b");
    EXPECT_TRUE(AndroidConfig::Get().IsPrivacy);
    EXPECT_FALSE(AndroidConfig::Get().IsRealName);  // a number where a switch belongs is ignored
    EXPECT_TRUE(AndroidConfig::Get().IsArchive);
    // An ignored value leaves the old one in place, so the true from the first deployment has to
    // be cleared or the check below would fail.
    AndroidConfig::Get().IsArchive = false;
    ApplyPlatformDeployment(
        DeploymentSettings::FromJson(nlohmann::json::parse(R"({"AndroidConfig": {"IsArchive": 1}})")));
    EXPECT_FALSE(AndroidConfig::Get().IsArchive) << "a number is not a switch";
}

TEST(SDKConfigTest, SettingsFileChoice) {
    EXPECT_EQ(DeploymentSettings::ChoosePath("cli.json", "env.json", "/assets"), "cli.json");
    EXPECT_EQ(DeploymentSettings::ChoosePath("", "env.json", "/assets"), "env.json");
    // An empty or null candidate is passed over, and the last resort is settings.json inside the
    // asset folder.
    EXPECT_EQ(DeploymentSettings::ChoosePath("", "", "/assets"), "/assets/settings.json");
    EXPECT_EQ(DeploymentSettings::ChoosePath("", nullptr, "/assets"), "/assets/settings.json");
}

TEST(SDKConfigTest, BrokenSettingsFilesGiveAReasonWithoutValues) {
    std::string error;
    EXPECT_FALSE(DeploymentSettings::Load("/nonexistent/settings.json", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
    const auto shipped = DeploymentSettings::Load(VARNEX_ASSET_DIR "/settings.json", error);
    // A failed load gives an empty result, which the lines below would dereference, so the test
    // stops here.
    ASSERT_TRUE(shipped);
    EXPECT_TRUE(shipped->Text("FrameworkConfig", "BaseUrl")->starts_with("http://127.0.0.1:"));
    // The desktop stand-in shows a new player the compliance dialogs.
    EXPECT_EQ(shipped->Switch("AndroidConfig", "IsPrivacy"), true);
    EXPECT_EQ(shipped->Switch("AndroidConfig", "IsRealName"), true);
}

}  // namespace
}  // namespace OrventSDK
