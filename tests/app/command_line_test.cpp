/*
 * Feeds argument lists to ParseCommandLine and checks the options and the error text that come
 * back together. An empty error means that the arguments were accepted; otherwise the text names
 * the option at fault and the value it could not take. Levels are typed counting from 1 and kept
 * counting from 0, and values are checked for their range as well as their form.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace Varnex {
namespace {

// The taps and the two screen benchmark options are left to tests of their own below.
TEST(CommandLineTest, ReadsEveryOption) {
    const auto parsed = ParseCommandLine(
        {"--window",       "1080x1920", "--data-dir",       "/tmp/v",     "--headless", "--frames",   "3",
         "--screenshot",   "s.png",     "--autoplay",       "--levels",   "2-5",        "--seed",     "7",
         "--bench-frames", "100",       "--no-board-cache", "--settings", "my.json",    "--language", "en",
         "--scene",        "demo",      "--no-ads-ui",      "--player",   "p-1"});
    // Asserted before the fields are read, so a rejected argument shows up as its error text and
    // not as a row of wrong values.
    ASSERT_EQ(parsed.error, "");
    const LaunchOptions& o = parsed.options;
    EXPECT_EQ(o.windowWidth, 1080);
    EXPECT_EQ(o.windowHeight, 1920);
    EXPECT_EQ(o.dataDirectory, "/tmp/v");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 3);
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_TRUE(o.autoplay);
    // Both ends of the range are included and shifted by one: 2-5 becomes 1 to 4.
    EXPECT_EQ(o.firstLevel, 1);
    EXPECT_EQ(o.lastLevel, 4);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.benchFrames, 100);
    EXPECT_FALSE(o.boardCache);
    EXPECT_EQ(o.settingsFile, "my.json");
    EXPECT_EQ(o.language, "en");
    EXPECT_EQ(o.scene, "demo");
    EXPECT_TRUE(o.noAdsUi);
    EXPECT_EQ(o.player, "p-1");
}

TEST(CommandLineTest, DefaultsWithoutArguments) {
    const auto parsed = ParseCommandLine({});
    EXPECT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.windowWidth, 540);
    EXPECT_EQ(parsed.options.windowHeight, 960);
    // A missing seed is told apart from a seed of 0.
    EXPECT_FALSE(parsed.options.seed.has_value());
}

TEST(CommandLineTest, RejectsBadInput) {
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } cases[] = {
        {{"--wat"}, "unknown option --wat"},
        {{"--window"}, "--window needs a value"},
        {{"--window", "540"}, "bad value for --window: 540"},
        {{"--window", "0x960"}, "bad value for --window: 0x960"},
        {{"--frames", "-1"}, "bad value for --frames: -1"},
        {{"--levels", "5-2"}, "bad value for --levels: 5-2"},
        {{"--levels", "0-2"}, "bad value for --levels: 0-2"},
        {{"--seed", "x"}, "bad value for --seed: x"},
        {{"--language", "fr"}, "bad value for --language: fr"},
    };
    // The texts are compared whole, so a change of wording has to be made here too. Some values
    // have the right form and fail on range alone: 0x960 has no width, 0-2 starts below level 1
    // and 5-2 runs backwards.
    for (const auto& c : cases) {
        EXPECT_EQ(ParseCommandLine(c.arguments).error, c.error);
    }
}

TEST(CommandLineTest, TapsAreRepeatableAndChecked) {
    const auto parsed = ParseCommandLine({"--tap", "270,510@90", "--tap", "10,20@91"});
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.options.taps.size(), 2u);
    EXPECT_EQ(parsed.options.taps[0].windowPoint, Engine::Vector2(270.0f, 510.0f));
    EXPECT_EQ(parsed.options.taps[0].frame, 90);
    // In turn: no frame, no second coordinate, a negative coordinate, frame 0, letters for
    // numbers, and the comma and the frame mark swapped.
    for (const char* bad : {"270,510", "270@90", "-1,5@9", "1,2@0", "a,b@c", "1@2,3"}) {
        EXPECT_NE(ParseCommandLine({"--tap", bad}).error, "") << bad;
    }
}

// Screens under a card would be timed as the card: the screen benchmark shows none.
TEST(CommandLineTest, ScreenBenchmarkShowsNoAdvertCards) {
    const auto parsed = ParseCommandLine({"--bench-screens", "60", "--bench-bare", "30"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.benchScreens, 60);
    EXPECT_EQ(parsed.options.benchBare, 30);
    EXPECT_TRUE(parsed.options.noAdsUi);
    EXPECT_EQ(ParseCommandLine({"--bench-screens", "0"}).error, "bad value for --bench-screens: 0");
}

// A single number stands for both ends, so 3 gives 2 as the first and the last level.
TEST(CommandLineTest, SingleLevelRange) {
    const auto parsed = ParseCommandLine({"--levels", "3"});
    EXPECT_EQ(parsed.options.firstLevel, 2);
    EXPECT_EQ(parsed.options.lastLevel, 2);
}

}  // namespace
}  // namespace Varnex
