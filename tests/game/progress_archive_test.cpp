/*
 * Checks what becomes of a device's progress when an archive arrives. Cover packs entries into the
 * service's JSON text, parses it and hands it to the world's ArchivesManager, where the gate put
 * in by ProgressArchive::Install has its say: keep the local progress, restore the archive or
 * refuse it. The tests then compare the verdict with the values in PrefsSettings, the raw store
 * and the log.
 */
#include "game/progress_archive.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/prefs_settings.h"
#include "platform/engine/preferences_store.h"
#include "platform/engine/world.h"
#include "services/storage_archive/archives_manager.h"
#include "support/log_capture.h"

namespace Varnex {
namespace {

using OrventSDK::ArchiveEntries;
using OrventSDK::ArchiveRestoreGate;
using Key = PrefsSettings::Key;
using Verdict = ArchiveRestoreGate::Verdict;

// A device whose progress has reached level 3 with 120 coins; archives arrive as the service's
// text, judged by the game's gate.
class ProgressArchiveTest : public testing::Test {
  protected:
    ProgressArchiveTest() : world({.assetDirectory = VARNEX_ASSET_DIR}) {
        world.Service<PrefsSettings>();
        // Levels are stored counting from 0, so this 2 is the "level 3" of the log lines.
        PrefsSettings::SetInt(Key::MaxLevelReached, 2);
        PrefsSettings::SetInt(Key::CurrentLevelID, 2);
        PrefsSettings::SetInt(Key::Coins, 120);
        ProgressArchive::Install(world);
    }

    // Each entry as {key, type, value}.
    Verdict Cover(const std::vector<std::tuple<std::string, int, nlohmann::json>>& entries) {
        // In the entries used here, type 0 goes with text, 1 with whole numbers and 2 with
        // fractions.
        nlohmann::json archive = nlohmann::json::object();
        for (const auto& [key, type, value] : entries) {
            // Each entry is itself a string of JSON inside the archive's JSON, which is why dump
            // is called here and once more on the whole.
            archive[key] = nlohmann::json{{"t", type}, {"k", key}, {"v", value}}.dump();
        }
        return OrventSDK::ArchivesManager::Of(world).Cover(*ArchiveEntries::Parse(archive.dump()));
    }

    Engine::World world;
};

TEST_F(ProgressArchiveTest, MoreLevelsReachedWinsEitherWayAndTheDecisionIsLogged) {
    TestSupport::LogCapture log;
    // The level reached decides, not the coins: 1 is less than the local 2, so the archive's 900
    // coins do not replace the 120.
    EXPECT_EQ(Cover({{"settings_MaxLevelReached", 1, 1}, {"settings_Coins", 1, 900}}), Verdict::KeepLocal);
    EXPECT_EQ(PrefsSettings::GetInt(Key::Coins), 120);
    EXPECT_TRUE(log.Contains(
        "ProgressArchive.keep local progress: this device has reached level 3, the archive level 2"));

    // Now 6 beats 2 and the archive is taken over. The log counts from 1 and so speaks of levels 3
    // and 7.
    EXPECT_EQ(Cover({{"settings_MaxLevelReached", 1, 6},
                     {"settings_Coins", 1, 900},
                     {"settings_Vibration", 0, "False"},
                     {"Music", 1, 1},
                     {"best_stars_4", 1, 3},
                     {"best_stars_x", 1, 3}}),
              Verdict::Restore);
    EXPECT_EQ(PrefsSettings::BestStars(4), 3) << "a level's best result travels with the progress";
    EXPECT_FALSE(world.Preferences().HasKey("best_stars_x")) << "not a level's result";
    EXPECT_EQ(PrefsSettings::GetInt(Key::MaxLevelReached), 6) << "the values in memory follow the restore";
    EXPECT_EQ(PrefsSettings::GetInt(Key::Coins), 900);
    EXPECT_FALSE(PrefsSettings::GetBool(Key::Vibration));
    EXPECT_EQ(world.Preferences().GetInt("Music"), 1) << "the music switch travels too";
    EXPECT_TRUE(
        log.Contains("ProgressArchive.restore: this device has reached level 3, the archive level 7"));
}

TEST_F(ProgressArchiveTest, BadArchivesAreRefusedOrClampedWithALogLineAndProgressStaysPut) {
    // Not part of the progress. The last case brings its own value for this key, which must not
    // replace this one.
    world.Preferences().SetString("desktop_shell_uuid", "mine");
    // Order matters, as the cases share one world: the first four are refused and leave 120 coins,
    // and the last one restores and changes them to 0. Each archive claims level 9, well ahead of
    // the local 2, so a refusal comes from the bad entry and not from lower progress. A negative
    // count of coins is mended to 0 instead of being refused.
    const struct {
        std::vector<std::tuple<std::string, int, nlohmann::json>> entries;
        Verdict verdict;
        int coinsAfter;
        const char* logLine;
    } cases[] = {
        {{{"settings_MaxLevelReached", 1, 9},
          {"settings_ProgressFormat", 1, PrefsSettings::ProgressFormat + 1}},
         Verdict::Refuse,
         120,
         "ProgressArchive.refuse the archive's progress format 2 is newer than this game's 1; progress "
         "untouched"},
        {{{"settings_MaxLevelReached", 1, 9}, {"settings_Coins", 2, 5.5}},
         Verdict::Refuse,
         120,
         "ArchivesManager.Cover.refuse settings_Coins: archived as type 2, kept as type 1; progress "
         "untouched"},
        {{{"settings_MaxLevelReached", 1, 9}, {"settings_Vibration", 0, "maybe"}},
         Verdict::Refuse,
         120,
         R"(ProgressArchive.refuse settings_Vibration = "maybe" is not a value of the key; progress untouched)"},
        {{{"settings_MaxLevelReached", 1, 9}, {"settings_DailyLastDay", 0, "12x"}},
         Verdict::Refuse,
         120,
         R"(ProgressArchive.refuse settings_DailyLastDay = "12x" is not a value of the key)"},
        {{{"settings_MaxLevelReached", 1, 9},
          {"settings_Coins", 1, -40},
          {"desktop_shell_uuid", 0, "theirs"}},
         Verdict::Restore,
         0,
         "ProgressArchive.clamp settings_Coins = -40 to 0"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case, so a line logged by an earlier one cannot satisfy the
        // check.
        TestSupport::LogCapture log;
        EXPECT_EQ(Cover(c.entries), c.verdict) << c.logLine;
        EXPECT_EQ(PrefsSettings::GetInt(Key::Coins), c.coinsAfter) << c.logLine;
        EXPECT_TRUE(log.Contains(c.logLine)) << c.logLine;
        EXPECT_EQ(world.Preferences().GetString("desktop_shell_uuid"), "mine") << "not a progress key";
    }
}

}  // namespace
}  // namespace Varnex
