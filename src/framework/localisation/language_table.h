#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace OrventFramework {

using LanguageEntries = std::vector<std::pair<std::string, std::string>>;

// The key-to-text entries of a language table: one JSON object whose members are all texts, in
// the order written. Anything else (empty text, broken JSON, another value, a member that is not
// a text) is unreadable and gives nothing, so a bad table never half-loads.
std::optional<LanguageEntries> ParseLanguageTable(std::string_view text);

}  // namespace OrventFramework
