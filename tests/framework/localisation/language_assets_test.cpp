/*
 * Loads the language tables through a world's resources and compares their key sets, so that a
 * text added in one language but forgotten in the other fails here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/localisation/language_table.h"
#include "platform/engine/resources.h"
#include "platform/engine/world.h"

namespace OrventFramework {
namespace {

// Uses EXPECT because ASSERT needs a function that returns void. After a failure it goes on with
// an empty table, so a missing file is reported by its path. A key repeated inside one table is
// not noticed, since the set merges it.
std::set<std::string> Keys(Engine::World& world, const std::string& path) {
    const auto text = world.GetResources().LoadText(path);
    EXPECT_TRUE(text.has_value()) << path;
    const auto entries = ParseLanguageTable(text.value_or(""));
    EXPECT_TRUE(entries.has_value()) << path;
    std::set<std::string> keys;
    for (const auto& [key, value] : entries.value_or(LanguageEntries{})) {
        EXPECT_FALSE(value.empty()) << path << " " << key;
        keys.insert(key);
    }
    return keys;
}

// The shipped tables: both languages answer every key, the SDK and the game never share one.
TEST(LanguageAssetsTest, EveryKeyExistsInBothLanguagesAndInOneTableOnly) {
    Engine::World world;
    for (const char* folder : {"SDKLanguage/", "Language/"}) {
        EXPECT_EQ(Keys(world, std::string(folder) + "English"),
                  Keys(world, std::string(folder) + "ChineseSimplified"))
            << folder;
    }
    const std::set<std::string> sdk = Keys(world, "SDKLanguage/English");
    for (const char* key :
         {"sdk_name_cant_null", "sdk_idcard_cant_null", "sdk_auth_suc", "sdk_unknown_error"}) {
        EXPECT_TRUE(sdk.contains(key)) << key;
    }
    for (const std::string& key : Keys(world, "Language/English")) {
        EXPECT_FALSE(sdk.contains(key)) << key;
    }
    for (const char* notice : {"SDKLanguage/Age_English", "SDKLanguage/Age_ChineseSimplified"}) {
        // A missing notice becomes empty text and therefore fails this same check.
        EXPECT_NE(world.GetResources().LoadText(notice).value_or("").find("##AGE##"), std::string::npos)
            << notice;
    }
}

}  // namespace
}  // namespace OrventFramework
