/*
 * Loads the dev server's settings from one JSON file, together with the text documents it names.
 * Load parses without exceptions, then reads the fields inside a try block, so a field of the
 * wrong type ends as a message in error. ReadDocument and ReadDashboard rely on that block: they
 * let JSON exceptions pass through to it.
 */
#include "publisher_devserver/devserver_settings.h"

#include <fstream>
#include <sstream>

namespace OrventSDK::DevServer {
namespace {

// An empty file gives an empty text, not nothing, so callers can tell it from a file that cannot
// be opened.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text of the document the setting `key` names relative to the settings file, or nothing with
// the reason in `error`.
std::optional<std::string> ReadDocument(const std::filesystem::path& settingsPath,
                                        const nlohmann::ordered_json& section, const char* key,
                                        std::string& error) {
    const std::string name = section.value(key, "");
    // An empty name would join to the folder itself, so it is treated as unreadable.
    auto text = name.empty() ? std::nullopt : ReadWholeFile(settingsPath.parent_path() / name);
    if (!text) {
        error = settingsPath.string() + ": cannot read the document \"" + key + "\" names (" + name + ")";
    }
    return text;
}

std::optional<DashboardFiles> ReadDashboard(const std::filesystem::path& settingsPath,
                                            const nlohmann::ordered_json& document, std::string& error) {
    const auto section = document.value("dashboard", nlohmann::ordered_json::object());
    auto page = ReadDocument(settingsPath, section, "page", error);
    // Each read waits for the one before, so error keeps naming the first document that failed,
    // and testing style alone covers all three.
    auto script = page ? ReadDocument(settingsPath, section, "script", error) : std::nullopt;
    auto style = script ? ReadDocument(settingsPath, section, "style", error) : std::nullopt;
    if (!style) {
        return std::nullopt;
    }
    // The library's path is kept as written: unlike the documents it is not joined to the settings
    // file's folder, and without the setting it stays empty.
    return DashboardFiles{std::move(*page), std::move(*script), std::move(*style),
                          section.value("chartLibrary", "")};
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
            // at() throws when a name or number is missing, which fails the whole load; isAdult
            // falls back to 1.
            settings.identities.push_back({identity.at("realName").get<std::string>(),
                                           identity.at("idNum").get<std::string>(),
                                           identity.value("isAdult", 1)});
        }
        settings.location = document.value("location", "");
        settings.provinceRankParamIds = document.value("provinceRankParamIds", std::vector<int>{});
        settings.verificationKey =
            document.value("verification", nlohmann::ordered_json::object()).value("piKey", "");
        // An absent key and an empty one both end here as the empty text.
        if (settings.verificationKey.empty()) {
            error = path.string() + " has no verification.piKey";
            return std::nullopt;
        }
        // The privacy policy may be left out, but once named it must be readable; the dashboard's
        // documents are required.
        if (document.contains("privacyPolicy")) {
            auto policy = ReadDocument(path, document, "privacyPolicy", error);
            if (!policy) {
                return std::nullopt;
            }
            settings.privacyPolicy = std::move(*policy);
        }
        auto dashboard = ReadDashboard(path, document, error);
        if (!dashboard) {
            return std::nullopt;
        }
        settings.dashboard = std::move(*dashboard);
    } catch (const nlohmann::json::exception& e) {
        error = path.string() + ": " + e.what();
        return std::nullopt;
    }
    return settings;
}

}  // namespace OrventSDK::DevServer
