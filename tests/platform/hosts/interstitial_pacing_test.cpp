/*
 * Feeds finished levels and pause moments, each with its second of play, into the interstitial
 * pacing and checks which of them may show an advert. The pacing keeps state: a granted advert
 * restarts both the level count and the waiting time, so the order of calls matters and each
 * scenario needs its own object.
 */
#include "platform/hosts/interstitial_pacing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Hosts {
namespace {

// Each case is one session: the levels a player finishes, at which second of play, and which of
// them an interstitial follows under the default rules.
TEST(InterstitialPacingTest, SessionsLevelsAndTimesDecideWhenAnInterstitialFollowsALevel) {
    const struct {
        const char* story;
        int session;
        std::vector<double> levelEnds;
        std::vector<bool> shown;
    } cases[] = {
        {"a first session never sees one", 1, {100, 200, 300, 400, 500, 600}, {0, 0, 0, 0, 0, 0}},
        {"the third level after 90 s of play", 2, {40, 80, 120, 160, 200, 240}, {0, 0, 1, 0, 0, 1}},
        {"quick levels wait for the 90 s", 2, {10, 20, 30, 60, 95, 100}, {0, 0, 0, 0, 1, 0}},
        {"slow levels wait for the third", 3, {100, 250, 400, 550, 700, 850}, {0, 0, 1, 0, 0, 1}},
        {"the session starts the wait", 2, {30, 50, 70, 89.5, 90}, {0, 0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        // A fresh object per case starts with no levels and a wait counted from zero. In the quick
        // case the levels at 10, 20, 30 and 60 s are refused for time, 95 s is granted, and 100 s
        // is refused as the first level of a new count.
        InterstitialPacing pacing(InterstitialRules{}, c.session);
        std::vector<bool> shown;
        for (const double end : c.levelEnds) {
            shown.push_back(pacing.AllowAfterLevel(end));
        }
        EXPECT_EQ(shown, c.shown);
    }
}

TEST(InterstitialPacingTest, APauseInterstitialAnswersToTheSessionAndTheTimeAndRestartsBothCounts) {
    InterstitialPacing first(InterstitialRules{}, 1);
    EXPECT_FALSE(first.AllowElsewhere(1000));

    InterstitialPacing pacing(InterstitialRules{}, 2);
    EXPECT_FALSE(pacing.AllowElsewhere(89));
    // The limit is inclusive: 89 s is too early and exactly 90 s is enough, with no finished level
    // needed.
    EXPECT_TRUE(pacing.AllowElsewhere(90));
    EXPECT_FALSE(pacing.AllowAfterLevel(100));
    EXPECT_FALSE(pacing.AllowAfterLevel(150));
    EXPECT_FALSE(pacing.AllowAfterLevel(175)) << "three levels, but only 85 s since the pause advert";
    EXPECT_TRUE(pacing.AllowAfterLevel(180.5)) << "the fourth, after 90 s";
}

TEST(InterstitialPacingTest, RulesComeFromTheShellSettingsAndBadValuesKeepTheDefaults) {
    const InterstitialRules read = InterstitialRules::FromSettings(nlohmann::json::parse(
        R"({"interstitials":{"freeSessions":0,"secondsBetween":30,"levelsBetween":"two"}})"));
    EXPECT_EQ(read.freeSessions, 0);
    EXPECT_EQ(read.secondsBetween, 30.0);
    // Compared with default-built rules and not with a number, so the test holds when the default
    // changes.
    EXPECT_EQ(read.levelsBetween, InterstitialRules{}.levelsBetween);
    EXPECT_EQ(
        InterstitialRules::FromSettings(nlohmann::json::parse(R"({"interstitials":-1})")).secondsBetween,
        InterstitialRules{}.secondsBetween);
}

}  // namespace
}  // namespace Hosts
