/*
 * Turns JSON text into key and text pairs, collecting them in a local list that is returned only
 * when every member passed.
 */
#include "framework/localisation/language_table.h"

#include <nlohmann/json.hpp>

namespace OrventFramework {

std::optional<LanguageEntries> ParseLanguageTable(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    // With exceptions turned off, broken JSON yields a discarded value, which fails the object
    // check below.
    const nlohmann::ordered_json table = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!table.is_object()) {
        return std::nullopt;
    }
    LanguageEntries entries;
    entries.reserve(table.size());
    for (const auto& item : table.items()) {
        if (!item.value().is_string()) {
            return std::nullopt;
        }
        entries.emplace_back(item.key(), item.value().get<std::string>());
    }
    return entries;
}

}  // namespace OrventFramework
