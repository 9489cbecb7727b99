/*
 * Checks that one to four cores get twice as many threads, that other counts get no choice, and
 * that a count already set in the environment stays.
 */
#include "platform/desktop/raster_threads.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace Desktop {
namespace {

TEST(RasterThreadsTest, TwoWorkersACoreOnlyOnFewCores) {
    const struct {
        int cores;
        std::optional<int> threads;
    } cases[] = {{0, std::nullopt}, {1, 2}, {2, 4}, {4, 8}, {5, std::nullopt}, {15, std::nullopt}};
    for (const auto& test : cases) {
        EXPECT_EQ(RasterThreadsFor(test.cores), test.threads) << test.cores << " cores";
    }
}

TEST(RasterThreadsTest, KeepsACountTheEnvironmentNames) {
    setenv("LP_NUM_THREADS", "3", 1);
    ChooseRasterThreads();
    EXPECT_EQ(std::string(std::getenv("LP_NUM_THREADS")), "3");
    // The environment belongs to the whole process, so the variable must not outlive this test.
    unsetenv("LP_NUM_THREADS");
}

}  // namespace
}  // namespace Desktop
