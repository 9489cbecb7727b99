/*
 * Checks how locale strings turn into languages, and which environment variable supplies the
 * locale on a desktop. The environment is shared by the whole process, so a scoped helper changes
 * one variable at a time and puts the former state back, in reverse order when several are nested.
 */
#include "framework/localisation/system_language.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace OrventFramework {
namespace {

TEST(SystemLanguageTest, LocaleNamesAndLanguageCodes) {
    // Case and anything after the region, such as an encoding or "@euro", do not matter. A script
    // outranks the region, so "zh-Hant-CN" is traditional although "zh_CN" is simplified. The
    // language code must match as a whole: "zhx" is not "zh".
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_SG", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK.Big5HKSCS", SystemLanguage::ChineseTraditional},
        {"zh-Hant-CN", SystemLanguage::ChineseTraditional},
        {"en_US.UTF-8", SystemLanguage::English},
        {"EN_gb@euro", SystemLanguage::English},
        {"en", SystemLanguage::English},
        {"fr_FR.UTF-8", SystemLanguage::French},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
        {"zhx_CN", SystemLanguage::Unknown},
    };
    for (const auto& [locale, expected] : cases) {
        EXPECT_EQ(SystemLanguageFromLocale(locale), expected) << locale;
    }
    EXPECT_EQ(SystemLanguageName(SystemLanguage::ChineseSimplified), "ChineseSimplified");
    EXPECT_EQ(SystemLanguageName(SystemLanguage::English), "English");
}

// Restores one environment variable when the test ends.
class ScopedVariable final {
  public:
    ScopedVariable(const char* name, const char* value) : _name(name) {
        // The old value is copied because the pointer from getenv may not survive the setenv
        // below. A variable that was unset leaves _old empty, which the destructor reads as a
        // request to unset it again.
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        // A null value removes the variable, whereas "" sets it to an empty text; the precedence
        // test uses both.
        value != nullptr ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedVariable() { _old ? ::setenv(_name, _old->c_str(), 1) : ::unsetenv(_name); }

  private:
    // Keeps the pointer and not a copy, so the name must outlive the object, as string literals
    // do.
    const char* _name;
    std::optional<std::string> _old;
};

TEST(SystemLanguageTest, TheDesktopLocaleFollowsTheVariablesPrecedence) {
    ScopedVariable all("LC_ALL", nullptr);
    // Set but empty counts as absent, so the lookup goes on to LANG.
    ScopedVariable messages("LC_MESSAGES", "");
    ScopedVariable lang("LANG", "zh_CN.UTF-8");
    EXPECT_EQ(DesktopSystemLanguage(), SystemLanguage::ChineseSimplified);
    {
        ScopedVariable overriding("LC_ALL", "en_US.UTF-8");
        EXPECT_EQ(DesktopSystemLanguage(), SystemLanguage::English);
    }
    // Hides the value set through lang above. Destructors run in reverse, so this one puts zh_CN
    // back first and lang then restores the original.
    ScopedVariable none("LANG", nullptr);
    EXPECT_EQ(DesktopSystemLanguage(), SystemLanguage::Unknown);
}

}  // namespace
}  // namespace OrventFramework
