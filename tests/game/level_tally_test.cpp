/*
 * Checks the star rating as a plain function of the tools used, then through a tally taken from a
 * world, where coins add up and one reset clears both counts.
 */
#include "game/level_tally.h"

#include <gtest/gtest.h>

#include "platform/engine/world.h"

namespace {

using Varnex::LevelTally;

TEST(LevelTallyTest, StarsFallWithTheToolsSpent) {
    struct Case {
        int toolsUsed;
        int stars;
    };
    // From two tools on the rating stays at 1, and a count below zero rates like zero.
    for (const Case& c : {Case{0, 3}, Case{1, 2}, Case{2, 1}, Case{7, 1}, Case{-1, 3}}) {
        EXPECT_EQ(LevelTally::StarsFor(c.toolsUsed), c.stars) << c.toolsUsed << " tools";
    }
}

TEST(LevelTallyTest, CountsTheLevelsToolsAndCoinsUntilTheNextLevel) {
    Engine::World world;
    auto& tally = world.Service<LevelTally>();
    tally.AddCoins(5);
    tally.AddCoins(3);
    tally.AddToolUse();
    EXPECT_EQ(tally.CoinsEarned(), 8);
    EXPECT_EQ(tally.Stars(), 2);
    tally.Reset();
    EXPECT_EQ(tally.CoinsEarned(), 0);
    EXPECT_EQ(tally.Stars(), 3);
}

}  // namespace
