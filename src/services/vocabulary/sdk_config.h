/*
 * Holds the SDK's adjustable settings with their defaults, next to a fixed table of dialog
 * template paths. The two meet in Choose, which takes a configured path and falls back to a
 * landscape and portrait pair. Nothing ties a panel setting to its pair in the table, so the
 * caller must pass the three that belong together.
 */
#pragma once

#include <string>

#include "framework/bootstrap/settings_class.h"

namespace OrventSDK {

// The SDK's general settings. A game assigns them before it starts the SDK.
struct SDKConfig final : OrventFramework::SettingsClass<SDKConfig> {
    std::string Version = "1.0.9";
    std::string GameName;
    bool IsFreeReward = false;
    bool EnableBanner = true;
    bool EnableInterAd = true;
    // The panel paths start empty, which Choose takes as not configured. A non-empty value handed
    // to Choose comes back as it stands, with no check that such a template exists.
    std::string AgePanel;
    std::string RealNamePanel;
    std::string PrivacyPanel;
    std::string PrivacyConfirmPanel;
    std::string PrivacyDetailPanel;
    std::string TermsDetailPanel;
    std::string CompanyName = "orvent";
    bool AddEditorComponent = false;
    bool IsLog = true;
    bool IsAbroad = false;
    bool UseServerTime = true;
    int ArchivesMaxTime = 300;
    bool ArchivesAddPrefix = false;
    int ArchivesChannel = 2;
    float ShareSucTime = 5.0f;
    float ShareFailTime = 2.0f;
    bool SetRankWithLocation = false;
    std::string CustomPrivacy;
    std::string CDNPath;
};

// The SDK's built-in dialog templates, landscape ("LS") and portrait ("P") variants.
struct SDKDialogPaths final {
    // All members are static, so an object of this type would have no use.
    SDKDialogPaths() = delete;

    // Compile-time constants, usable even while other static objects are still being initialised;
    // Choose copies the one it picks into a string.
    static constexpr const char* PrivacyLS = "SDKPrefabs/Privacy/PrivacyLSPanel";
    static constexpr const char* PrivacyP = "SDKPrefabs/Privacy/PrivacyPPanel";
    static constexpr const char* PrivacyConfirmLS = "SDKPrefabs/Privacy/PrivacyConfirmLSPanel";
    static constexpr const char* PrivacyConfirmP = "SDKPrefabs/Privacy/PrivacyConfirmPPanel";
    static constexpr const char* RealNameLS = "SDKPrefabs/RealName/RealNameLSPanel";
    static constexpr const char* RealNameP = "SDKPrefabs/RealName/RealNamePPanel";
    static constexpr const char* PrivacyDetailLS = "SDKPrefabs/Privacy/PrivacyDetailLSPanel";
    static constexpr const char* PrivacyDetailP = "SDKPrefabs/Privacy/PrivacyDetailPPanel";
    static constexpr const char* TermsDetailLS = "SDKPrefabs/Privacy/TermsDetailLSPanel";
    static constexpr const char* TermsDetailP = "SDKPrefabs/Privacy/TermsDetailPPanel";
    static constexpr const char* AgeLS = "SDKPrefabs/Age/AgeLSPanel";
    static constexpr const char* AgeP = "SDKPrefabs/Age/AgePPanel";

    // A configured path wins; otherwise the variant for the framework's reference resolution
    // (wider than high is landscape).
    static std::string Choose(const std::string& configured, const char* landscape, const char* portrait);
};

}  // namespace OrventSDK
