#include "app/autoplay.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/game_scene.h"
#include "platform/engine/world.h"
#include "support/log_capture.h"

namespace Varnex {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

class AutoplayTest : public testing::Test {
  protected:
    AutoplayTest() { world.SetScreen({1080, 1920, 320.0f}); }

    int Run(int first, int last) {
        LaunchOptions options;
        options.headless = true;
        options.autoplay = true;
        options.firstLevel = first;
        options.lastLevel = last;
        return RunAutoplay(world, options, out);
    }

    Engine::World world;
    std::ostringstream out;
};

TEST_F(AutoplayTest, PlaysTheFirstShippedLevelsThroughTheGameScene) {
    ASSERT_TRUE(RegisterGameScene(world, 1));
    ASSERT_EQ(Run(0, 2), 0);
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 4u) << out.str();
    // The first levels are gentle: a bot that never fills the bar blindly wins them.
    EXPECT_EQ(lines[0].rfind("level 1: won, ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("level 2: won, ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("level 3: ", 0), 0u) << lines[2];
    for (int level = 0; level < 3; ++level) {
        // Every level is played through, the ones reached by Next included.
        EXPECT_EQ(lines[level].find(", 0 taps"), std::string::npos) << lines[level];
    }
    EXPECT_EQ(lines[3].rfind("autoplay: 3 levels, ", 0), 0u) << lines[3];
    EXPECT_NE(lines[3].find(" game seconds per wall second"), std::string::npos);
}

TEST_F(AutoplayTest, ARunThatCannotStartSaysWhy) {
    TestSupport::LogCapture log;
    EXPECT_EQ(Run(0, 0), 1);
    EXPECT_TRUE(log.Contains("Autoplay: the game scene is not registered"));
    ASSERT_TRUE(RegisterGameScene(world, 1));
    EXPECT_EQ(Run(5000, 5001), 1);
    EXPECT_TRUE(log.Contains("Autoplay: no level in the range 5001-5002"));
    EXPECT_TRUE(out.str().empty());
}

}  // namespace
}  // namespace Varnex
