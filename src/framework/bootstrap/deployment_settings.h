#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace OrventFramework {

// The deployment settings of one installation: base URLs, app ids, keys and tokens, grouped in
// sections named after the settings class that takes them ({"FrameworkConfig": {"BaseUrl": ...}}).
// They come from a file, never from code, and their values are never logged.
class DeploymentSettings final {
  public:
    // The file given (--settings or VARNEX_SETTINGS), else the defaults shipped in assets/settings.json.
    static std::filesystem::path ChoosePath(const std::filesystem::path& commandLinePath,
                                            const char* environmentValue,
                                            const std::filesystem::path& assetDirectory);

    // Reads a settings file; on failure returns nothing and puts the reason in `error` (no values in it).
    static std::optional<DeploymentSettings> Load(const std::filesystem::path& path, std::string& error);
    static DeploymentSettings FromJson(nlohmann::json document);
    DeploymentSettings() = default;

    std::optional<std::string> Text(std::string_view section, std::string_view key) const;
    std::optional<int> Integer(std::string_view section, std::string_view key) const;
    std::optional<bool> Flag(std::string_view section, std::string_view key) const;

  private:
    explicit DeploymentSettings(nlohmann::json document) : _document(std::move(document)) {}
    const nlohmann::json* Find(std::string_view section, std::string_view key) const;

    nlohmann::json _document = nlohmann::json::object();
};

}  // namespace OrventFramework
