#include "publisher_devserver/devserver_settings.h"

#include <fstream>
#include <sstream>

namespace OrventSDK::DevServer {
namespace {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::filesystem::path DevServerSettings::DefaultPath() {
    return std::filesystem::path(VARNEX_ASSET_DIR) / "devserver" / "devserver.json";
}

std::optional<DevServerSettings> DevServerSettings::Load(const std::filesystem::path& path,
                                                         std::string& error) {
    const auto text = ReadWholeFile(path);
    if (!text) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    const auto document = nlohmann::ordered_json::parse(*text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        error = path.string() + " is not a JSON object";
        return std::nullopt;
    }
    DevServerSettings settings;
    try {
        settings.login = document.value("login", nlohmann::ordered_json::object());
        const auto tracking = document.value("tracking", nlohmann::ordered_json::object());
        settings.trackingAppId = tracking.value("appId", "");
        settings.trackingAppKey = tracking.value("appKey", "");
        for (const auto& identity : document.value("testIdentities", nlohmann::ordered_json::array())) {
            settings.identities.push_back({identity.at("realName").get<std::string>(),
                                           identity.at("idNum").get<std::string>(),
                                           identity.value("isAdult", 1)});
        }
        settings.location = document.value("location", "");
        settings.provinceRankParamIds = document.value("provinceRankParamIds", std::vector<int>{});
        const std::string privacyFile = document.value("privacyPolicy", "");
        if (!privacyFile.empty()) {
            const auto policy = ReadWholeFile(path.parent_path() / privacyFile);
            if (!policy) {
                error = "cannot read the privacy policy " + privacyFile;
                return std::nullopt;
            }
            settings.privacyPolicy = *policy;
        }
    } catch (const nlohmann::json::exception& e) {
        error = path.string() + ": " + e.what();
        return std::nullopt;
    }
    return settings;
}

}  // namespace OrventSDK::DevServer
