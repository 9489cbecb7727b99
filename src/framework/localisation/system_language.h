#pragma once

#include <optional>
#include <string_view>

namespace OrventFramework {

// A device's language, numbered as the engine numbers them. The framework speaks only English and
// Simplified Chinese; the other values exist so a device's choice can be told apart before it is
// mapped onto one of those two.
enum class SystemLanguage {
    Chinese = 6,
    English = 10,
    French = 14,
    German = 15,
    Japanese = 22,
    Korean = 23,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

// The value's name, as resource paths spell it ("English", "ChineseSimplified").
std::string_view SystemLanguageName(SystemLanguage language);

// The language of a POSIX locale name ("zh_CN.UTF-8", "en_US", "zh-TW") or a bare language code
// ("zh", "en"). Chinese for Taiwan, Hong Kong, Macao or the Hant script is Traditional; anything
// unrecognised, "C" and "POSIX" are Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

// The desktop's language for messages: the first of LC_ALL, LC_MESSAGES and LANG that is set.
SystemLanguage DesktopSystemLanguage();

}  // namespace OrventFramework
