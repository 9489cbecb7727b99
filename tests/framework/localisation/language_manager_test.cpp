/*
 * Runs the language manager against small tables written to a temporary asset folder, and checks
 * language choice, merging, reloading, damaged tables and picture lookup. Each test prepares its
 * files first, then makes a world for a device language, and only then asks for the manager, so
 * that loading sees the prepared state. Texts differ by table and language, which lets a returned
 * string tell where it came from.
 */
#include "framework/localisation/language_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/resources.h"
#include "support/log_capture.h"

namespace OrventFramework {
namespace {

namespace fs = std::filesystem;

// An asset folder with one SDK and one game table per language, each text naming its table.
class LanguageManagerTest : public testing::Test {
  protected:
    // Clears leftovers of an earlier run that had the same process id, then writes the tables.
    // "shared" stands in both English tables and in neither Chinese one; the merge and reload
    // tests depend on that.
    LanguageManagerTest() {
        fs::remove_all(_assets);
        Write("SDKLanguage/English.json", R"({"sdk_ok": "OK sdk en", "shared": "sdk en"})");
        // The three leading bytes are the UTF-8 byte order mark, so each test that reads this
        // table also proves that the mark does not stop the parser.
        Write("SDKLanguage/ChineseSimplified.json",
              "\xEF\xBB\xBF"
              R"({"sdk_ok": "确定"})");
        Write("Language/English.json", R"({"game_level": "Level ", "shared": "game en"})");
        Write("Language/ChineseSimplified.json", R"({"game_level": "关卡 "})");
    }
    ~LanguageManagerTest() override { fs::remove_all(_assets); }

    void Write(const std::string& path, const std::string& text) {
        fs::create_directories((_assets / path).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything loads it. Binary mode keeps the bytes exactly as given, which the damaged
        // tables need.
        std::ofstream(_assets / path, std::ios::binary) << text;
    }

    // A world on the test's assets whose device speaks `device`.
    std::unique_ptr<Engine::World> MakeWorld(SystemLanguage device) {
        // The device language is set before the world exists, so it is in place by the time the
        // manager is first used there.
        LanguageManager::SetDeviceLanguage(device);
        return std::make_unique<Engine::World>(Engine::WorldOptions{.assetDirectory = _assets});
    }

    // The process id keeps test processes running side by side out of each other's folder.
    fs::path _assets = fs::temp_directory_path() / ("varnex_language_" + std::to_string(::getpid()));
};

// One device language, the language the manager should settle on, and the SDK text that proves the
// matching table was loaded.
struct DeviceCase {
    SystemLanguage device;
    SystemLanguage chosen;
    const char* sdkText;
};

class LanguageChoiceTest : public LanguageManagerTest, public testing::WithParamInterface<DeviceCase> {};

TEST_P(LanguageChoiceTest, AnyChineseIsSimplifiedAndEverythingElseEnglish) {
    const DeviceCase device = GetParam();
    const auto world = MakeWorld(device.device);
    LanguageManager& language = LanguageManager::Instance();
    EXPECT_EQ(language.CurLanguage(), device.chosen);
    EXPECT_EQ(language.GetText("sdk_ok"), device.sdkText);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, LanguageChoiceTest,
    testing::Values(DeviceCase{SystemLanguage::ChineseTraditional, SystemLanguage::ChineseSimplified, "确定"},
                    DeviceCase{SystemLanguage::Chinese, SystemLanguage::ChineseSimplified, "确定"},
                    DeviceCase{SystemLanguage::ChineseSimplified, SystemLanguage::ChineseSimplified, "确定"},
                    DeviceCase{SystemLanguage::French, SystemLanguage::English, "OK sdk en"},
                    DeviceCase{SystemLanguage::Unknown, SystemLanguage::English, "OK sdk en"}));

TEST_F(LanguageManagerTest, BothTablesMergeAndAMissingKeyAnswersItself) {
    const auto world = MakeWorld(SystemLanguage::English);
    TestSupport::LogCapture log;
    LanguageManager& language = LanguageManager::Instance();
    EXPECT_EQ(language.GetText("game_level"), "Level ");
    EXPECT_EQ(language.GetText("shared"), "sdk en") << "a repeated key keeps the SDK's text";
    // An unknown key is not an error for the caller: the key itself comes back as the text, and
    // the log names it.
    EXPECT_EQ(language.GetText("no_such_key"), "no_such_key");
    EXPECT_TRUE(log.Contains("OVSDK.LanguageManager.GetText.error not exit key no_such_key"));
}

TEST_F(LanguageManagerTest, ChangingLanguageReloadsBothTablesAndTellsListeners) {
    const auto world = MakeWorld(SystemLanguage::English);
    LanguageManager& language = LanguageManager::Instance();
    int changes = 0;
    const Engine::Subscription subscription = language.ChangeLanguageAction.Subscribe([&] { ++changes; });
    // Traditional Chinese is resolved here just as it is for a device: the text expected below
    // stands in the ChineseSimplified table.
    language.SetLanguage(SystemLanguage::ChineseTraditional);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(language.GetText("game_level"), "关卡 ");
    // Only the English tables hold this key, so getting the key back proves that the old texts
    // were dropped rather than overlaid.
    EXPECT_EQ(language.GetText("shared"), "shared") << "the English texts are gone";
}

// Each unreadable game table leaves the SDK's texts in place and names its path once.
class BadGameTableTest : public LanguageManagerTest, public testing::WithParamInterface<const char*> {};

TEST_P(BadGameTableTest, KeepsTheSDKTexts) {
    const std::string content = GetParam();
    // "<missing>" is a marker for deleting the file, not content; the empty string, by contrast,
    // writes an empty file.
    if (content == "<missing>") {
        fs::remove(_assets / "Language/English.json");
    } else {
        Write("Language/English.json", content);
    }
    // Both the spoilt table and the log capture must be in place before the manager loads, or the
    // error would be missed.
    TestSupport::LogCapture log;
    const auto world = MakeWorld(SystemLanguage::English);
    EXPECT_EQ(LanguageManager::Instance().GetText("sdk_ok"), "OK sdk en");
    EXPECT_EQ(LanguageManager::Instance().GetText("game_level"), "game_level");
    // Exactly one report after two lookups: a failed load is not tried again for each text.
    EXPECT_EQ(log.Count("OVSDK.LanguageManager.LoadLanguageText.error path = Language/English"), 1);
}

// Besides absent, empty and cut-off files, the cases cover an array at the top, values that are
// not strings, and bytes that are not valid UTF-8. In the case with "ok" and a null, one bad value
// discards the whole table, so even the good "game_level" answers with its key.
INSTANTIATE_TEST_SUITE_P(Tables, BadGameTableTest,
                         testing::Values("<missing>", "", "{\"game_level\": ", "[\"game_level\"]",
                                         R"({"game_level": 3})", R"({"game_level": "ok", "n": null})",
                                         "\xFF\xFE{}"));

TEST_F(LanguageManagerTest, SpritesComeFromTheLanguagesPictureFolders) {
    const auto world = MakeWorld(SystemLanguage::ChineseSimplified);
    const auto badge = Engine::Sprite::FromEmoji("age12", "🔞");
    world->GetResources().RegisterSprite("SDKTextures/Language/ChineseSimplified/age12", badge);
    world->GetResources().RegisterSprite("Textures/Language/ChineseSimplified/title", badge);
    TestSupport::LogCapture log;
    // The flag picks the folder: true reads below SDKTextures, false below Textures.
    const Engine::SpriteRef sdk = LanguageManager::Instance().GetSprite("age12", true);
    ASSERT_NE(sdk, nullptr);
    EXPECT_NE(sdk, badge) << "a copy, not the cached sprite";
    EXPECT_EQ(sdk->location, badge->location);
    EXPECT_NE(LanguageManager::Instance().GetSprite("title", false), nullptr);
    // "age12" is registered for the SDK alone, so this shows that a miss in the game's folder does
    // not fall back to the SDK's.
    EXPECT_EQ(LanguageManager::Instance().GetSprite("age12", false), nullptr);
    EXPECT_TRUE(log.Contains(
        "OVSDK.LanguageManager.GetSprite.error path = Textures/Language/ChineseSimplified/age12"));
}

}  // namespace
}  // namespace OrventFramework
