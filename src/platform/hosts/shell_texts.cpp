/*
 * Picks one language's table out of the settings and copies its texts. Lookups then no longer need
 * the settings. Without a usable table the map stays empty and a lookup answers with its key.
 */
#include "platform/hosts/shell_texts.h"

#include "platform/engine/log.h"

namespace Hosts {

ShellTexts ShellTexts::FromSettings(const nlohmann::json& settings, std::string_view language) {
    ShellTexts texts;
    const nlohmann::json* table = nullptr;
    if (const auto tables = settings.find("texts"); tables != settings.end() && tables->is_object()) {
        const auto found = tables->find(language);
        table = found != tables->end() && found->is_object() ? &*found : nullptr;
    }
    if (table == nullptr) {
        Engine::Log::Warning("DesktopAndroidShell: no texts for the language " + std::string(language) +
                             "; the cards show their keys");
        return texts;
    }
    // An entry that is not a string is skipped without a log line, so its lookup falls back to the
    // key.
    for (const auto& [key, value] : table->items()) {
        if (value.is_string()) {
            texts._texts.emplace(key, value.get<std::string>());
        }
    }
    return texts;
}

std::string ShellTexts::Get(std::string_view key) const {
    const auto found = _texts.find(key);
    return found != _texts.end() ? found->second : std::string(key);
}

}  // namespace Hosts
