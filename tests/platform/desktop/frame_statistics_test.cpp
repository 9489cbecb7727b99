/*
 * Checks the mean and the nearest-rank percentile on an empty set and on 1 to 100 added in
 * descending order.
 */
#include "platform/desktop/frame_statistics.h"

#include <gtest/gtest.h>

namespace Desktop {
namespace {

TEST(FrameStatisticsTest, MeanAndNearestRankPercentile) {
    FrameStatistics empty;
    EXPECT_EQ(empty.Mean(), 0.0);
    EXPECT_EQ(empty.Percentile(0.99), 0.0);

    FrameStatistics frames;
    for (int i = 100; i >= 1; --i) {
        frames.Add(i);  // unsorted on purpose
    }
    EXPECT_DOUBLE_EQ(frames.Mean(), 50.5);
    EXPECT_EQ(frames.Percentile(0.99), 99.0);
    EXPECT_EQ(frames.Percentile(0.5), 50.0);
    EXPECT_EQ(frames.Percentile(1.0), 100.0);
    // Rank 0.0 * 100 = 0 comes before the first sample, so the smallest one answers.
    EXPECT_EQ(frames.Percentile(0.0), 1.0);
}

}  // namespace
}  // namespace Desktop
