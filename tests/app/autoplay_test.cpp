#include "app/autoplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/game_scene.h"
#include "game/board_events.h"
#include "platform/engine/resources.h"
#include "platform/engine/world.h"
#include "platform/hosts/advert_card.h"
#include "platform/hosts/android_bridge.h"
#include "platform/hosts/desktop_android_shell.h"
#include "screens/hud/game_canvas_behavior.h"
#include "screens/loading/loading_scene.h"
#include "screens/results/level_complete_canvas_behavior.h"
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

    static LaunchOptions Levels(int first, int last) {
        LaunchOptions options;
        options.headless = true;
        options.autoplay = true;
        options.firstLevel = first;
        options.lastLevel = last;
        return options;
    }

    int Run(int first, int last) { return RunAutoplay(world, Levels(first, last), out); }

    // The stand-in shell shows its adverts as cards, and the game starts through the SDK.
    void InstallShellWithCards() {
        Hosts::DesktopShellOptions shell;
        shell.settingsFile = world.GetResources().AssetDirectory() / "hosts/android_shell.json";
        world.Service<Hosts::AndroidBridge>().SetShell(
            std::make_unique<Hosts::DesktopAndroidShell>(world, std::move(shell)));
        RegisterLoadingScene(world, 0, 1);
        ASSERT_TRUE(RegisterGameScene(world, 1));
    }

    Engine::World world;
    std::ostringstream out;
};

TEST_F(AutoplayTest, PlaysTheFirstShippedLevelsThroughTheGameScene) {
    ASSERT_TRUE(RegisterGameScene(world, 1));
    ASSERT_EQ(Run(0, 2), 0);
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 4u) << out.str();
    for (int level = 0; level < 3; ++level) {
        // A planned pick order clears these boards outright, so no tool is ever needed; every level
        // is played through, the ones reached by Next included.
        const std::string prefix = "level " + std::to_string(level + 1) + ": won, ";
        EXPECT_EQ(lines[level].rfind(prefix, 0), 0u) << lines[level];
        EXPECT_NE(lines[level].find(" taps, 0 tools "), std::string::npos) << lines[level];
        EXPECT_EQ(lines[level].find(", 0 taps"), std::string::npos) << lines[level];
    }
    EXPECT_EQ(lines[3].rfind("autoplay: 3 levels, ", 0), 0u) << lines[3];
    EXPECT_NE(lines[3].find(" game seconds per wall second"), std::string::npos);
}

TEST_F(AutoplayTest, LooksAheadWhereTheGreedyPickNeedsATool) {
    // This deal of level 15 fills the bar under greedy picks unless a tool steps in; the searched
    // pick order clears it with none.
    ASSERT_TRUE(RegisterGameScene(world, 1));
    ASSERT_EQ(Run(14, 14), 0);
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 2u) << out.str();
    EXPECT_EQ(lines[0].rfind("level 15: won, ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" taps, 0 tools "), std::string::npos) << lines[0];
}

// A window's frames go through the step: the ones marked in play are those in which the board takes
// taps, and a step that answers false (the window closed, the benchmark has its frames) ends the
// run in the middle of a level.
TEST_F(AutoplayTest, StepsMarkTheFramesOfPlayAndCanStopTheRun) {
    ASSERT_TRUE(RegisterGameScene(world, 1));
    int framesInPlay = 0;
    int framesInPlayWithoutTaps = 0;
    const AutoplayStep step = [&](float seconds, bool inPlay) {
        if (inPlay) {
            ++framesInPlay;
            framesInPlayWithoutTaps += GameCanvasBehavior::RaycasterEnabled() ? 0 : 1;
        }
        world.Tick(seconds);
        return framesInPlay < 90;
    };
    ASSERT_EQ(RunAutoplay(world, Levels(0, 2), out, step), 0);
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 2u) << out.str();
    EXPECT_EQ(lines[0].rfind("level 1: stopped, ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("autoplay: 1 levels, 0 won, 0 lost, 0 stuck, ", 0), 0u) << lines[1];
    EXPECT_EQ(framesInPlay, 90);
    EXPECT_EQ(framesInPlayWithoutTaps, 0);
}

// Through the loading scene and the SDK, the stand-in shell shows the finish advert as a card over
// the result screen, at a frame of its own; the bot closes it as a player would and plays the next
// level. A rewarded card that comes up over the board in the middle of a level is sat through
// until its reward is earned, and play goes on.
TEST_F(AutoplayTest, ClosesTheAdvertCardsAsAPlayerAndPlaysEveryLevel) {
    InstallShellWithCards();
    int framesInPlay = 0;
    std::vector<bool> watched;
    const AutoplayStep step = [&](float seconds, bool inPlay) {
        if (inPlay && ++framesInPlay == 200) {
            Hosts::AdvertCard::Show(world, Hosts::AdvertCard::Kind::Rewarded, Hosts::ShellTexts(),
                                    [&watched](bool earned) { watched.push_back(earned); });
        }
        world.Tick(seconds);
        return true;
    };
    ASSERT_EQ(RunAutoplay(world, Levels(0, 3), out, step), 0) << out.str();
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 5u) << out.str();
    for (int level = 0; level < 4; ++level) {
        EXPECT_EQ(lines[level].rfind("level " + std::to_string(level + 1) + ": won, ", 0), 0u)
            << lines[level];
        EXPECT_EQ(lines[level].find(", 0 taps"), std::string::npos) << lines[level];
    }
    EXPECT_EQ(watched, std::vector<bool>{true});
    EXPECT_EQ(lines[4].rfind("autoplay: 4 levels, 4 won, 0 lost, 0 stuck, ", 0), 0u) << lines[4];
}

// The failed screen's extra chance is a rewarded card the bot sits through; its reward brings the
// board back and the level is played to its end. The loss is forced in the middle of play.
TEST_F(AutoplayTest, AnExtraChanceIsWatchedToItsEndAndPlayGoesOn) {
    InstallShellWithCards();
    int framesInPlay = 0;
    const AutoplayStep step = [&](float seconds, bool inPlay) {
        if (inPlay && ++framesInPlay == 150) {
            world.Service<BoardEvents>().levelFailed.Raise();
        }
        world.Tick(seconds);
        return true;
    };
    ASSERT_EQ(RunAutoplay(world, Levels(0, 0), out, step), 0) << out.str();
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 2u) << out.str();
    EXPECT_EQ(lines[0].rfind("level 1: won, ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(", 1 extra chance(s)"), std::string::npos) << lines[0];
}

// A wait that runs out is the level's failure, named by what the bot waited for; the run ends
// there and answers 1. Here the board never takes taps again once the first level is won.
TEST_F(AutoplayTest, AWaitThatRunsOutMakesTheLevelStuckAndTheRunFail) {
    ASSERT_TRUE(RegisterGameScene(world, 1));
    TestSupport::LogCapture log;
    bool blocked = false;
    const AutoplayStep step = [&](float seconds, bool) {
        world.Tick(seconds);
        blocked = blocked || LevelCompleteCanvasBehavior::Instance().IsShown();
        if (blocked) {
            GameCanvasBehavior::SetRaycasterEnabled(false);
        }
        return true;
    };
    EXPECT_EQ(RunAutoplay(world, Levels(0, 2), out, step), 1);
    const std::vector<std::string> lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 3u) << out.str();
    EXPECT_EQ(lines[0].rfind("level 1: won, ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("level 2: stuck waiting for the level's board to take taps, 0 taps, ", 0), 0u)
        << lines[1];
    EXPECT_EQ(lines[2].rfind("autoplay: 2 levels, 1 won, 0 lost, 1 stuck, ", 0), 0u) << lines[2];
    EXPECT_TRUE(log.Contains(
        "Autoplay: level 2 is stuck waiting for the level's board to take taps; the run ends there"));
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
