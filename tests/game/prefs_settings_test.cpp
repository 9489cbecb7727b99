/*
 * Checks stored settings, onboarding lessons and economy numbers, using services that live in an
 * engine world. Launch and LoadWithChance build the world and request the settings service before
 * a test makes its static calls. Destroying a world and launching another over the same data
 * folder plays the part of an app restart, which shows what was really stored. The payout tests
 * write their own settings asset and script the random source to hit exact limits.
 */
#include "game/prefs_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "game/game_settings.h"
#include "game/onboarding.h"
#include "platform/engine/preferences_store.h"
#include "platform/engine/world.h"
#include "support/log_capture.h"
#include "support/test_folder.h"

namespace {

using Varnex::GameSettings;
using Varnex::HelpButtonType;
using Varnex::Onboarding;
using Varnex::PrefsSettings;
using Key = Varnex::PrefsSettings::Key;

// A world per "launch" over one data folder, with the shipped defaults.
class PrefsSettingsTest : public testing::Test {
  protected:
    std::unique_ptr<Engine::World> Launch() {
        Engine::WorldOptions options;
        options.dataDirectory = folder.Path();
        options.assetDirectory = VARNEX_ASSET_DIR;
        auto world = std::make_unique<Engine::World>(std::move(options));
        // The returned service is dropped: the call is made so that it exists before the tests use
        // the static functions, which take no world.
        world->Service<PrefsSettings>();
        return world;
    }

    // Belongs to the fixture while each world is a local of the test body, so the data outlasts a
    // relaunch.
    TestSupport::TestFolder folder{"varnex-prefs"};
};

TEST_F(PrefsSettingsTest, FirstStartHasTheDefaultsAndEveryWriteReachesTheStore) {
    auto world = Launch();
    EXPECT_EQ(PrefsSettings::GetInt(Key::MaxLevelReached), 0);
    EXPECT_EQ(PrefsSettings::GetInt(Key::Coins), 200);
    EXPECT_TRUE(PrefsSettings::GetBool(Key::Vibration));
    EXPECT_EQ(PrefsSettings::GetLong(Key::DailyLastDay), 0);

    PrefsSettings::SetInt(Key::Coins, 250);
    // Too large for 32 bits, so a key cut down to an int on its way would show. The store holds it
    // as decimal text.
    PrefsSettings::SetLong(Key::DailyLastDay, 5'000'000'000LL);
    PrefsSettings::SetBool(Key::Vibration, false);
    PrefsSettings::SetFloat(Key::Volume, 0.25f);
    Engine::PreferencesStore& store = world->Preferences();
    EXPECT_EQ(store.GetInt("settings_Coins"), 250);
    EXPECT_EQ(store.GetString("settings_DailyLastDay"), "5000000000");
    // The exact spelling matters, since a later launch has to read this text back as a boolean.
    EXPECT_EQ(store.GetString("settings_Vibration"), "False");
    EXPECT_FLOAT_EQ(store.GetFloat("settings_Volume"), 0.25f);

    // The old world has to go first: with the assignment alone, the new world would be built over
    // the folder while the old one was still alive.
    world.reset();
    world = Launch();
    EXPECT_EQ(PrefsSettings::GetInt(Key::Coins), 250);
    EXPECT_EQ(PrefsSettings::GetLong(Key::DailyLastDay), 5'000'000'000LL);
    EXPECT_FALSE(PrefsSettings::GetBool(Key::Vibration));
    EXPECT_FLOAT_EQ(PrefsSettings::GetFloat(Key::Volume), 0.25f);
}

TEST_F(PrefsSettingsTest, BestStarsKeepTheBestFinishOfEachLevelAcrossLaunches) {
    auto world = Launch();
    EXPECT_EQ(PrefsSettings::BestStars(4), 0);
    PrefsSettings::RecordStars(4, 2);
    // A worse finish leaves the 2 in place.
    PrefsSettings::RecordStars(4, 1);
    PrefsSettings::RecordStars(5, 3);
    // A negative level has to pass without an error and without touching the results of levels 4
    // to 6 checked below.
    PrefsSettings::RecordStars(-1, 3);

    world.reset();
    world = Launch();
    EXPECT_EQ(PrefsSettings::BestStars(4), 2);
    EXPECT_EQ(PrefsSettings::BestStars(5), 3);
    EXPECT_EQ(PrefsSettings::BestStars(6), 0);
    // The best value read back after a relaunch can still be raised.
    PrefsSettings::RecordStars(4, 3);
    EXPECT_EQ(PrefsSettings::BestStars(4), 3);
}

TEST_F(PrefsSettingsTest, OnboardingIsShownOncePerInstallation) {
    auto world = Launch();
    auto& onboarding = world->Service<Onboarding>();
    EXPECT_TRUE(onboarding.Begin(Onboarding::FirstLevel));
    // The first Begin already uses the lesson up; no call marks its end.
    EXPECT_FALSE(onboarding.Begin(Onboarding::FirstLevel));

    // Quitting halfway through the lesson does not bring it back.
    world.reset();
    world = Launch();
    EXPECT_FALSE(world->Service<Onboarding>().Begin(Onboarding::FirstLevel));

    // A fresh installation is taught again.
    world.reset();
    // Done while no world is alive, so nothing can write the old data back into the folder.
    std::filesystem::remove_all(folder.Path());
    world = Launch();
    EXPECT_TRUE(world->Service<Onboarding>().Begin(Onboarding::FirstLevel));
}

TEST_F(PrefsSettingsTest, AToolsLessonGivesOneFreeUseOnItsLevelOncePerInstallation) {
    auto world = Launch();
    auto& onboarding = world->Service<Onboarding>();
    // Neither the first level nor level 40 teaches a tool, so both calls return false and the
    // lesson on level 1 is still there to begin.
    EXPECT_FALSE(onboarding.BeginToolLesson(Onboarding::FirstLevelId));
    EXPECT_FALSE(onboarding.BeginToolLesson(40));

    const int level = 1;
    // Guards the test's own assumption: the free use checked below is that of Revert, so level 1
    // has to be the level that teaches it.
    ASSERT_EQ(Onboarding::ToolTaughtOn(level), HelpButtonType::Revert);
    ASSERT_TRUE(onboarding.BeginToolLesson(level));
    // Asking for another tool fails and leaves the free use where it is. Taking the right one
    // spends it, so the second try fails.
    EXPECT_FALSE(onboarding.TakeFreeUse(HelpButtonType::Tip));
    EXPECT_TRUE(onboarding.TakeFreeUse(HelpButtonType::Revert));
    EXPECT_FALSE(onboarding.TakeFreeUse(HelpButtonType::Revert));

    // Replaying the level, or the next launch, brings no second lesson nor free use.
    onboarding.EndLevel();
    EXPECT_FALSE(onboarding.BeginToolLesson(level));
    world.reset();
    world = Launch();
    EXPECT_FALSE(world->Service<Onboarding>().BeginToolLesson(level));
    EXPECT_FALSE(world->Service<Onboarding>().HasFreeUse(HelpButtonType::Revert));
}

TEST_F(PrefsSettingsTest, AFreeUseNotTakenEndsWithItsLevel) {
    auto world = Launch();
    auto& onboarding = world->Service<Onboarding>();
    // Level 2 is the one that teaches Tip.
    ASSERT_TRUE(onboarding.BeginToolLesson(2));
    EXPECT_TRUE(onboarding.HasFreeUse(HelpButtonType::Tip));
    onboarding.EndLevel();
    EXPECT_FALSE(onboarding.TakeFreeUse(HelpButtonType::Tip));
}

TEST_F(PrefsSettingsTest, SwitchedOffOnboardingShowsNothingAndKeepsTheLessonForLater) {
    auto world = Launch();
    auto& onboarding = world->Service<Onboarding>();
    // While switched off, Begin returns false and must not mark the lesson as shown, or the last
    // call of this test would return false too.
    onboarding.SetEnabled(false);
    EXPECT_FALSE(onboarding.Begin(Onboarding::FirstLevel));
    onboarding.SetEnabled(true);
    EXPECT_TRUE(onboarding.Begin(Onboarding::FirstLevel));
}

TEST_F(PrefsSettingsTest, WrongValueTypeIsAProgrammingErrorThatChangesNothing) {
    auto world = Launch();
    PrefsSettings::SetLong(Key::DailyLastDay, -42);
    // Written as try and catch because EXPECT_THROW would not let the message be compared.
    try {
        PrefsSettings::GetInt(Key::DailyLastDay);
        FAIL() << "GetInt of a 64-bit key must throw";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Incorrect settings type");
    }
    EXPECT_THROW(PrefsSettings::SetInt(Key::DailyLastDay, 3), std::logic_error);
    EXPECT_THROW(PrefsSettings::SetBool(Key::Coins, true), std::logic_error);
    // The refused writes must leave both the value in memory and the text in the store as they
    // were.
    EXPECT_EQ(PrefsSettings::GetLong(Key::DailyLastDay), -42);
    EXPECT_EQ(world->Preferences().GetString("settings_DailyLastDay"), "-42");
}

TEST(PrefsSettingsSum, PayoutsNeitherWrapNorGoBelowZero) {
    constexpr int Max = std::numeric_limits<int>::max();
    // Max - 1 + 5 and Max + Max would overflow an int and stop at Max instead. 2 - 5 = -3 ends at
    // 0, and so does the lowest int minus 1, which would otherwise wrap round to a large positive
    // sum.
    const struct {
        int count;
        int amount;
        int sum;
    } cases[] = {
        {5, 3, 8}, {Max - 1, 5, Max}, {Max, Max, Max}, {2, -5, 0}, {std::numeric_limits<int>::min(), -1, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(PrefsSettings::SaturatedSum(c.count, c.amount), c.sum) << c.count << " + " << c.amount;
    }
}

TEST_F(PrefsSettingsTest, UnreadableEntryFallsBackToTheDefaultWithALogLine) {
    {
        // Writes straight to the store, past the type checks of PrefsSettings. The block closes
        // this store before Launch opens the same folder.
        auto store = Engine::PreferencesStore::OpenInDirectory(folder.Path());
        store->SetString("settings_DailyLastDay", "yesterday");
        store->SetString("settings_Vibration", "yes");
    }
    // Set up before Launch, so lines logged while the service starts are counted as well.
    TestSupport::LogCapture log;
    auto world = Launch();
    EXPECT_EQ(PrefsSettings::GetLong(Key::DailyLastDay), 0);
    EXPECT_TRUE(PrefsSettings::GetBool(Key::Vibration));
    // One line for each of the two bad entries.
    EXPECT_EQ(log.Count("unreadable"), 2);
}

// Economy numbers from a settings asset written for the test.
class GameSettingsTest : public testing::Test {
  protected:
    void LoadWithChance(double chance) {
        std::filesystem::create_directories(assets.Path() / "settings");
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before the world is made.
        std::ofstream(assets.Path() / "settings" / "game_settings.json")
            << R"({"coinsForMatch": 5, "coinsForMatchChance": )" << chance
            << R"(, "coinsForAd": 50, "revertCost": 100, "tipCost": 150, "shuffleCost": 120})";
        Engine::WorldOptions options;
        options.assetDirectory = assets.Path();
        world = std::make_unique<Engine::World>(std::move(options));
        world->Service<GameSettings>();
    }
    TestSupport::TestFolder assets{"varnex-game-settings"};
    std::unique_ptr<Engine::World> world;
};

TEST_F(GameSettingsTest, ToolCostsByTypeAndNothingOutsideTheEnumeration) {
    LoadWithChance(0.3);
    EXPECT_EQ(GameSettings::GetHelpButtonCost(HelpButtonType::Revert), 100);
    EXPECT_EQ(GameSettings::GetHelpButtonCost(HelpButtonType::Tip), 150);
    EXPECT_EQ(GameSettings::GetHelpButtonCost(HelpButtonType::Shuffle), 120);
    // A value cast from outside the enumeration costs 0 instead of causing an error.
    EXPECT_EQ(GameSettings::GetHelpButtonCost(static_cast<HelpButtonType>(3)), 0);
    EXPECT_EQ(GameSettings::CoinsForAd(), 50);
}

TEST_F(GameSettingsTest, ChanceZeroNeverPays) {
    LoadWithChance(0.0);
    // The draw of 0.0 is the telling one: it must not pay at chance 0, so a draw has to be
    // strictly below the chance.
    world->Random().Script({0.0, 0.5, 1.0});
    for (int draw = 0; draw < 3; ++draw) {
        EXPECT_EQ(GameSettings::DrawMatchPayout(world->Random()), 0);
    }
}

TEST_F(GameSettingsTest, ChanceOneHalfPaysAboutHalfTheMatches) {
    LoadWithChance(0.5);
    int paid = 0;
    for (int draw = 0; draw < 2000; ++draw) {
        paid += GameSettings::DrawMatchPayout(world->Random()) > 0 ? 1 : 0;
    }
    // The spread of 2000 even draws is about 22 (the root of 2000 * 0.25), so 120 leaves more than
    // five times that on either side.
    EXPECT_NEAR(paid, 1000, 120);
    // The exact limit: 0.49 is below the chance and pays the 5 coins, 0.5 is not and pays nothing.
    world->Random().Script({0.49, 0.5});
    EXPECT_EQ(GameSettings::DrawMatchPayout(world->Random()), 5);
    EXPECT_EQ(GameSettings::DrawMatchPayout(world->Random()), 0);
}

}  // namespace
