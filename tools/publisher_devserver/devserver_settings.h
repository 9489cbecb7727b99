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

// What the dev server answers with: the online configuration, the tracking app's id and signing
// key, the identities the real-name check accepts, the IP location text and the documents. Read
// from a settings file so no key is compiled in.
struct DevServerSettings {
    nlohmann::ordered_json login = nlohmann::ordered_json::object();
    std::string trackingAppId;
    std::string trackingAppKey;
    std::vector<TestIdentity> identities;
    std::string location;
    // Leaderboards answered as the regional view (province totals) instead of a list of rows.
    std::vector<int> provinceRankParamIds;
    std::string privacyPolicy;

    // The settings shipped with the assets.
    static std::filesystem::path DefaultPath();
    // Nothing, with the reason in `error`, when the file is missing or malformed; documents named in
    // it are read from the file's folder.
    static std::optional<DevServerSettings> Load(const std::filesystem::path& path, std::string& error);
};

}  // namespace OrventSDK::DevServer
