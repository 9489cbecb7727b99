#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace OrventSDK::DevServer {

// One identity the real-name check accepts.
struct TestIdentity {
    std::string realName;
    std::string idNum;
    int isAdult = 1;
};

// The publisher dashboard's page, script and style, and where the charting library is installed
// (read when the page asks for it, so a missing library shows on the page instead of stopping the server).
struct DashboardFiles {
    std::string page;
    std::string script;
    std::string style;
    std::filesystem::path chartLibrary;
};

// What the dev server answers with: the online configuration, the tracking app's id and signing
// key, the identities the real-name check accepts and the key its answers' "pi" is hashed with, the
// IP location text, the documents and the dashboard. Read from a settings file so no key is
// compiled in.
struct DevServerSettings {
    nlohmann::ordered_json login = nlohmann::ordered_json::object();
    std::string trackingAppId;
    std::string trackingAppKey;
    std::vector<TestIdentity> identities;
    std::string verificationKey;
    std::string location;
    // Leaderboards answered as the regional view (province totals) instead of a list of rows.
    std::vector<int> provinceRankParamIds;
    std::string privacyPolicy;
    DashboardFiles dashboard;

    // The settings shipped with the assets.
    static std::filesystem::path DefaultPath();
    // Nothing, with the reason in `error`, when the file is missing or malformed or has no
    // verification key; documents named in it are read from the file's folder.
    static std::optional<DevServerSettings> Load(const std::filesystem::path& path, std::string& error);
};

}  // namespace OrventSDK::DevServer
