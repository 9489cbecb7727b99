/*
 * Checks the ranges, repeatability and edge results of Random. The fixture seeds the generator
 * before each test, so checks on which values turn up in a loop do not vary by chance from run to
 * run. The float form of PassedProbability draws from the engine's RandomSource instead, which its
 * test scripts value by value. Weights that yield no index and samples larger than the list give
 * -1 or an empty list with a warning, which the captured log shows.
 */
#include "framework/utility/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

#include "platform/engine/random_source.h"
#include "support/log_capture.h"

namespace {

using OrventFramework::Utility::Random;

// Enough draws for each value of the small ranges below to turn up.
constexpr int kDraws = 2000;

class UtilityRandom : public testing::Test {
  protected:
    UtilityRandom() { Random::SetSeed(12345); }

    TestSupport::LogCapture _log;
};

TEST_F(UtilityRandom, DrawsStayInTheirRanges) {
    std::set<int> small;
    for (int i = 0; i < kDraws; ++i) {
        const int any = Random::GetRandom();
        EXPECT_GE(any, 0);
        EXPECT_LT(any, 2147483647);
        const int below = Random::GetRandom(3);
        EXPECT_GE(below, 0);
        EXPECT_LT(below, 3);
        const int ranged = Random::GetRandom(-2, 2);
        small.insert(ranged);
        const double fraction = Random::GetRandomDouble();
        EXPECT_GE(fraction, 0.0);
        EXPECT_LT(fraction, 1.0);
    }
    // The upper bound is exclusive, so 2 is missing from the draws between -2 and 2. Equal bounds
    // are the exception and return that value.
    EXPECT_EQ(small, (std::set<int>{-2, -1, 0, 1}));
    EXPECT_EQ(Random::GetRandom(7, 7), 7);
}

TEST_F(UtilityRandom, SameSeedGivesSameDraws) {
    Random::SetSeed(99);
    const int first = Random::GetRandom();
    // An extra draw moves the generator on, so the match below shows that seeding again rewinds
    // it.
    Random::GetRandom();
    Random::SetSeed(99);
    EXPECT_EQ(Random::GetRandom(), first);
}

TEST_F(UtilityRandom, WeightsDecideTheIndex) {
    std::set<int> drawn;
    for (int i = 0; i < kDraws; ++i) {
        EXPECT_EQ(Random::GetWeight({0, 0, 5}), 2);
        // Of the total of 5, index 0 owns two fifths and index 2 three fifths, while index 1 has
        // an interval of no width.
        drawn.insert(Random::GetWeight({2, 0, 3}));
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 2}));  // a zero weight is never drawn
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(UtilityRandom, WeightDrawOutsideEveryIntervalWarns) {
    // A total of zero leaves no interval to hit. Each of the two calls logs its own warning.
    EXPECT_EQ(Random::GetWeight({0, 0, 0}), -1);
    EXPECT_EQ(Random::GetWeight({}), -1);
    ASSERT_EQ(_log.Lines().size(), 2u);
    EXPECT_EQ(_log.Lines()[0].text, "OV.There was an error calculating the weight");
    EXPECT_EQ(_log.Lines()[0].level, Engine::LogLevel::Warning);

    int misses = 0;
    for (int i = 0; i < 200; ++i) {
        // The weights cover 2 of a total of 100, so about 196 of 200 draws should miss; the bound
        // of 150 leaves wide room.
        misses += Random::GetWeight({1, 1}, 100) == -1 ? 1 : 0;  // a sum above the total
    }
    EXPECT_GT(misses, 150);
}

TEST_F(UtilityRandom, SampledIndicesAreDistinct) {
    const std::vector<char> list{'a', 'b', 'c', 'd', 'e'};
    for (const int count : {0, 1, 4, 5}) {
        SCOPED_TRACE(count);
        // The result holds positions in the list, not its elements.
        const auto indices = Random::GetRadoms(list, count);
        ASSERT_EQ(indices.size(), static_cast<std::size_t>(count));
        const std::set<int> distinct(indices.begin(), indices.end());
        EXPECT_EQ(distinct.size(), indices.size());
        EXPECT_TRUE(std::all_of(indices.begin(), indices.end(), [](int i) { return i >= 0 && i < 5; }));
    }
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(UtilityRandom, SamplingAsManyAsTheListHoldsGivesEveryIndexInRandomOrder) {
    const int array[5] = {};
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 50; ++i) {
        auto indices = Random::GetRadoms(array, 5);
        // The order is stored before sorting, which would make all results equal. Five indices
        // have 120 orders, so 50 draws giving a single one is out of the question in practice.
        orders.insert(indices);
        std::sort(indices.begin(), indices.end());
        EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 4}));
    }
    EXPECT_GT(orders.size(), 1u);
}

TEST_F(UtilityRandom, SamplingMoreThanTheListHoldsWarnsAndGivesNothing) {
    EXPECT_TRUE(Random::GetRadoms(std::vector<int>(5), 6).empty());
    ASSERT_EQ(_log.Lines().size(), 1u);
    EXPECT_EQ(_log.Lines()[0].text, "OV.get error count > list.Length");
    EXPECT_EQ(_log.Lines()[0].level, Engine::LogLevel::Warning);
}

TEST_F(UtilityRandom, IntegerProbabilityBounds) {
    for (int i = 0; i < kDraws; ++i) {
        EXPECT_FALSE(Random::PassedProbability(0));
        EXPECT_TRUE(Random::PassedProbability(100));
    }
}

TEST_F(UtilityRandom, FloatProbabilityDrawsFromTheEngineSourceWithBothEndsIncluded) {
    Engine::RandomSource source;
    // The global source points at a local object, so it has to be uninstalled before this test
    // returns.
    Engine::RandomSource::InstallGlobal(&source);
    // Each scripted fraction is scaled to 0 to 100, and a draw passes only when it is below the
    // probability. So 1.0 becomes 100, which fails against 100 but passes against 100.01, and 0.5
    // becomes 50, which fails against 50.
    source.Script({1.0, 1.0, 0.0, 0.0, 0.5});
    EXPECT_FALSE(Random::PassedProbability(100.0f));  // a draw of exactly 100
    EXPECT_TRUE(Random::PassedProbability(100.01f));
    EXPECT_FALSE(Random::PassedProbability(0.0f));  // a draw of exactly 0
    EXPECT_TRUE(Random::PassedProbability(0.01f));
    EXPECT_FALSE(Random::PassedProbability(50.0f));
    // Five calls used up five scripted values, so each call takes exactly one draw.
    EXPECT_FALSE(source.HasScriptedDraws());
    Engine::RandomSource::InstallGlobal(nullptr);
}

TEST_F(UtilityRandom, DisorderKeepsTheElements) {
    std::vector<int> list(20);
    std::iota(list.begin(), list.end(), 0);
    auto shuffled = list;
    Random::DisorderList(shuffled);
    // Only one of the 20! orders equals the original.
    EXPECT_NE(shuffled, list);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, list);
    std::vector<int> empty;
    Random::DisorderList(empty);
    EXPECT_TRUE(empty.empty());
}

}  // namespace
