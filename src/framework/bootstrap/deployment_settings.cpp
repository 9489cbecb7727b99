/*
 * Locates a JSON settings file, loads it and answers typed lookups by section and key. Text, Flag
 * and Integer all go through Find and return a value only when its JSON type matches, so a missing
 * section, a missing key and a wrong type look the same to the caller. Only a JSON object is
 * stored: Load reports anything else as an error, while FromJson falls back to empty settings.
 */
#include "framework/bootstrap/deployment_settings.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/engine/log.h"

namespace OrventFramework {

std::filesystem::path DeploymentSettings::ChoosePath(const std::filesystem::path& commandLinePath,
                                                     const char* environmentValue,
                                                     const std::filesystem::path& assetDirectory) {
    if (!commandLinePath.empty()) {
        return commandLinePath;
    }
    // The null test must come before the dereference. A variable that is set but empty counts as
    // not set.
    if (environmentValue != nullptr && *environmentValue != '\0') {
        return environmentValue;
    }
    return assetDirectory / "settings.json";
}

std::optional<DeploymentSettings> DeploymentSettings::Load(const std::filesystem::path& path,
                                                           std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the settings file " + path.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value and is handled below with the non-object case.
    nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        error = "the settings file " + path.string() + " is not a JSON object";
        return std::nullopt;
    }
    return DeploymentSettings(std::move(document));
}

DeploymentSettings DeploymentSettings::FromJson(nlohmann::json document) {
    return document.is_object() ? DeploymentSettings(std::move(document)) : DeploymentSettings();
}

const nlohmann::json* DeploymentSettings::Find(std::string_view section, std::string_view key) const {
    const auto group = _document.find(section);
    // A section that holds a plain value or an array is treated as missing.
    if (group == _document.end() || !group->is_object()) {
        return nullptr;
    }
    const auto value = group->find(key);
    // The pointer refers into _document, so it is valid only while this object lives and its
    // document is unchanged.
    return value == group->end() ? nullptr : &*value;
}

std::optional<std::string> DeploymentSettings::Text(std::string_view section, std::string_view key) const {
    const nlohmann::json* value = Find(section, key);
    if (value == nullptr || !value->is_string()) {
        return std::nullopt;
    }
    return value->get<std::string>();
}

std::optional<bool> DeploymentSettings::Flag(std::string_view section, std::string_view key) const {
    const nlohmann::json* value = Find(section, key);
    if (value == nullptr || !value->is_boolean()) {
        return std::nullopt;
    }
    return value->get<bool>();
}

std::optional<int> DeploymentSettings::Integer(std::string_view section, std::string_view key) const {
    const nlohmann::json* value = Find(section, key);
    // There is no conversion: 5.0 and "5" are both rejected, without a warning.
    if (value == nullptr || !value->is_number_integer()) {
        return std::nullopt;
    }
    // A number beyond an int's range would wrap into another setting.
    const bool fits = value->is_number_unsigned() ? std::in_range<int>(value->get<std::uint64_t>())
                                                  : std::in_range<int>(value->get<std::int64_t>());
    // For example, 3000000000 is parsed as unsigned and exceeds the 2147483647 limit of a 32-bit
    // int, so the caller gets nothing; -5 is held as signed and passes.
    if (!fits) {
        Engine::Log::Warning("DeploymentSettings: " + std::string(section) + "." + std::string(key) + " = " +
                             value->dump() + " is out of range; the default stays");
        return std::nullopt;
    }
    return value->get<int>();
}

}  // namespace OrventFramework
