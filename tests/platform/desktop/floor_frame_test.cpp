#include "platform/desktop/floor_frame.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

namespace Desktop {
namespace {

// The screen bench reads both peaks from these lines; the second comes once a shader has drawn,
// so it can only be as large or larger.
TEST(FloorFrameTest, BareRunReportsItsPeakBeforeAndAfterTheShaderCompiler) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    testing::internal::CaptureStdout();
    ASSERT_EQ(RunBareFloor({48, 32}, 3), 0);
    const std::string output = testing::internal::GetCapturedStdout();
    std::smatch plain;
    std::smatch shaded;
    ASSERT_TRUE(
        std::regex_search(output, plain, std::regex("bare floor: 3 frames at 48x32: .*peak RSS ([0-9]+) MB")))
        << output;
    ASSERT_TRUE(std::regex_search(output, shaded,
                                  std::regex("bare floor after one shaded triangle: peak RSS ([0-9]+) MB")))
        << output;
    EXPECT_GE(std::stoi(shaded[1].str()), std::stoi(plain[1].str()));
}

}  // namespace
}  // namespace Desktop
