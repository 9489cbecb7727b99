/*
 * Works out the desktop's language from the locale environment variables and gives each language
 * the name used in resource paths. The locale name is cut at its codeset or modifier, lowercased,
 * and split at the first "_" or "-" into a language code and qualifiers. Only Chinese looks at the
 * qualifiers; the other codes come from a small table.
 */
#include "framework/localisation/system_language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>

namespace OrventFramework {
namespace {

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool IsTraditionalChinese(std::string_view qualifiers) {
    static constexpr std::array<std::string_view, 4> traditional{"tw", "hk", "mo", "hant"};
    std::size_t start = 0;
    // Walks the parts between separators and compares each as a whole, so "hant_hk" is tested as
    // "hant" and then "hk". The last part ends at the string's size, which moves start past it and
    // ends the loop; empty qualifiers give one empty part that matches nothing.
    while (start <= qualifiers.size()) {
        const std::size_t end = std::min(qualifiers.find_first_of("_-", start), qualifiers.size());
        const std::string_view part = qualifiers.substr(start, end - start);
        if (std::find(traditional.begin(), traditional.end(), part) != traditional.end()) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Chinese:
            return "Chinese";
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::French:
            return "French";
        case SystemLanguage::German:
            return "German";
        case SystemLanguage::Japanese:
            return "Japanese";
        case SystemLanguage::Korean:
            return "Korean";
        case SystemLanguage::ChineseSimplified:
            return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional:
            return "ChineseTraditional";
        case SystemLanguage::Unknown:
            break;
    }
    return "Unknown";
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
    // Codeset and modifier ("zh_CN.UTF-8@euro") say nothing about the language.
    const std::string name = Lowercase(locale.substr(0, std::min(locale.find_first_of(".@"), locale.size())));
    // For "zh_TW.UTF-8" the name is "zh_tw", the split is 2, the language "zh" and the qualifiers
    // "tw". Without a separator the split is the whole length and the qualifiers are empty, so a
    // bare "zh" becomes Simplified.
    const std::size_t split = std::min(name.find_first_of("_-"), name.size());
    const std::string_view language = std::string_view(name).substr(0, split);
    const std::string_view qualifiers = split < name.size() ? std::string_view(name).substr(split + 1) : "";
    static constexpr std::array<std::pair<std::string_view, SystemLanguage>, 5> codes{{
        {"en", SystemLanguage::English},
        {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},
        {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},
    }};
    if (language == "zh") {
        return IsTraditionalChinese(qualifiers) ? SystemLanguage::ChineseTraditional
                                                : SystemLanguage::ChineseSimplified;
    }
    for (const auto& [code, value] : codes) {
        if (language == code) {
            return value;
        }
    }
    return SystemLanguage::Unknown;
}

SystemLanguage DesktopSystemLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset. The first non-empty one decides even if it isn't
        // recognised: LC_ALL=C gives Unknown whatever LANG holds.
        if (value != nullptr && *value != '\0') {
            return SystemLanguageFromLocale(value);
        }
    }
    return SystemLanguage::Unknown;
}

}  // namespace OrventFramework
