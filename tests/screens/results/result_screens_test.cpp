/*
 * Plays levels to a win or a loss and follows the buttons of the two result screens. Win and Lose
 * bring up a screen, SettleScreen waits until its controls accept presses, and the test then
 * presses one button and watches the level ids, the board and the HUD as time passes. The database
 * can be replaced, but only before Build, which each test calls itself. Progress is checked along
 * with the visuals, since leaving a won level records it while leaving a lost one does not.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/game_controller.h"
#include "game/level_controller.h"
#include "game/level_tally.h"
#include "game/prefs_settings.h"
#include "game/slots_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/text.h"
#include "screens/hud/game_canvas_behavior.h"
#include "screens/hud/play_scene.h"
#include "screens/results/level_complete_canvas_behavior.h"
#include "screens/results/level_failed_canvas_behavior.h"
#include "support/log_capture.h"

namespace Varnex {
namespace {

class ResultScreensTest : public testing::Test {
  protected:
    void Win(int level) {
        scene.StartLevel(level);
        scene.ClearBoard();
        // The win screen opens some time after the last match, so this waits for it. A failed
        // ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(scene.AdvanceUntil([] { return LevelCompleteCanvasBehavior::Instance().IsShown(); }));
    }
    void Lose(int level) {
        scene.StartLevel(level);
        scene.FillBar();
        // No waiting here: the failed screen must be shown as soon as the bar is full.
        ASSERT_TRUE(LevelFailedCanvasBehavior::Instance().IsShown());
    }
    // Waits until the screen takes taps and its held-back controls are back.
    void SettleScreen() { scene.Advance(1.1f); }
    void Press(const std::string& path) { scene.Press(scene.Named(path)); }

    PlayScene scene;
};

constexpr const char* Next = "Level Complete Canvas/Back/Panel/Next Button";
constexpr const char* Replay = "Level Complete Canvas/Back/Panel/Replay Button";
constexpr const char* CompleteHome = "Level Complete Canvas/Back/Panel/Held Back/Home Button";
constexpr const char* TryAgain = "Level Failed Canvas/Back/Panel/Try Again Button";
constexpr const char* FailedHome = "Level Failed Canvas/Back/Panel/Held Back/Home Button";

TEST_F(ResultScreensTest, AWinKeepsTheStarsOfTheToolsSpentAndTheScreenShowsTheLevelsCoins) {
    scene.Build();
    scene.StartLevel(4);
    GameController::SetTipsAmount(1);
    // The amount was changed directly in the controller, so the buttons are initialised again
    // before the tool is pressed.
    GameCanvasBehavior::InitButtons();
    scene.Press(scene.Named("Game Canvas/Buttons/Tip Button"));
    // The single tip is enough to finish this board, so the win comes with exactly one tool used.
    ASSERT_TRUE(scene.AdvanceUntil([] { return LevelCompleteCanvasBehavior::Instance().IsShown(); }));
    // Spending that one tool leaves two stars as the stored best.
    EXPECT_EQ(PrefsSettings::BestStars(4), 2);
    // Taken from the tally instead of a fixed number, so the test holds whatever a win is worth.
    const int earned = scene.world.Service<LevelTally>().CoinsEarned();
    EXPECT_EQ(scene.Named("Level Complete Canvas/Back/Panel/Coins Earned/Coins Earned Amount")
                  .GetGameObject()
                  .GetComponent<Engine::Text>()
                  ->GetText(),
              "+" + std::to_string(earned));
}

TEST_F(ResultScreensTest, TheCompleteScreenTakesTapsOnlyAfterItsFadeAndHoldsHomeBackForASecond) {
    TestSupport::LogCapture log;
    scene.Build();
    scene.StartLevel(0);
    scene.ClearBoard();
    // Shown half a second after the last match; the board's taps are off from then on.
    scene.Advance(0.45f);
    EXPECT_TRUE(LevelCompleteCanvasBehavior::Instance().IsShown());
    EXPECT_FALSE(GameCanvasBehavior::RaycasterEnabled());
    EXPECT_TRUE(log.Contains("OV.胜利"));
    const auto& parts = LevelCompleteCanvasBehavior::Instance().GetParts();
    // Pressed while the screen is still fading in. The press must be ignored, so the level id is
    // still 0 here and also after the fade.
    Press(Next);
    EXPECT_EQ(GameController::CurrentLevelId(), 0);
    EXPECT_FALSE(parts.heldBackGroup.ActiveSelf());
    scene.Advance(0.6f);
    EXPECT_TRUE(parts.raycaster.Enabled());
    EXPECT_FALSE(parts.heldBackGroup.ActiveSelf());
    EXPECT_EQ(GameController::CurrentLevelId(), 0);
    // That makes a full second since the early press: the raycaster came on at 0.6 s, but Home had
    // to stay hidden until now.
    scene.Advance(0.4f);
    EXPECT_TRUE(parts.heldBackGroup.ActiveSelf());
}

// The amount is written when the screen opens; the advert picture and the coin must then stand
// either side of it rather than where an empty label left them.
TEST_F(ResultScreensTest, TheCoinsForAdvertButtonFramesTheAmountItShows) {
    scene.Build();
    Win(0);
    scene.Advance(0.1f);
    const std::string button = "Level Complete Canvas/Back/Panel/Ads Button/";
    const auto& amount = *scene.Named(button + "Ads Button Amount/Ads Button Amount Text")
                              .GetGameObject()
                              .GetComponent<Engine::Text>();
    const float width = amount.PreferredWidth();
    // Without this check an empty label of width 0 would make the positions below meaningless.
    ASSERT_GT(width, 0.0f) << amount.GetText();
    const auto x = [&](const std::string& icon) {
        return scene.Named(button + "Ads Button Row/" + icon)
            .GetGameObject()
            .GetRectTransform()
            ->AnchoredPosition()
            .x;
    };
    // The row is centred on the amount. With a width of 60 the advert icon stands at -30 and the
    // coin at 30 + 20 = 50.
    EXPECT_FLOAT_EQ(x("Ads Button Advert Icon"), -width * 0.5f);
    EXPECT_FLOAT_EQ(x("Ads Button Coin Icon"), width * 0.5f + 20.0f);
}

TEST_F(ResultScreensTest, NextGoesOnToTheFollowingLevelHalfASecondLater) {
    scene.Build();
    Win(0);
    SettleScreen();
    Press(Next);
    // Taps go off with the press itself, so a second press cannot advance the level twice.
    EXPECT_FALSE(LevelCompleteCanvasBehavior::Instance().GetParts().raycaster.Enabled());
    // The level changes between 0.4 s and 0.6 s after the press, while the complete screen may
    // still be visible; it has to be gone by 1.1 s.
    scene.Advance(0.4f);
    EXPECT_EQ(GameController::CurrentLevelId(), 0);
    scene.Advance(0.2f);
    EXPECT_EQ(GameController::CurrentLevelId(), 1);
    EXPECT_EQ(GameController::MaxLevelReachedId(), 1);
    EXPECT_EQ(LevelController::CurrentLevel(), &scene.database->levels[1]);
    scene.Advance(0.5f);
    EXPECT_FALSE(LevelCompleteCanvasBehavior::Instance().IsShown());
}

TEST_F(ResultScreensTest, ReplayOfTheLastLevelKeepsTheHighestLevelAtTheLastIndexAndRebuildsIt) {
    scene.Build();
    // Level 9 is the last one, so winning it must not push the highest level on to an index with
    // no level behind it.
    GameController::SetMaxLevelReachedId(9);
    Win(9);
    SettleScreen();
    Press(Replay);
    EXPECT_EQ(GameController::MaxLevelReachedId(), 9);
    EXPECT_EQ(GameController::CurrentLevelId(), 9);
    scene.Advance(0.9f);
    EXPECT_TRUE(LevelController::MatchableObjects().empty());
    // Leaves time for the pause of about a second and for the build-up, after which all three
    // tiles lie on the board and taps are on.
    scene.Advance(1.5f);
    EXPECT_EQ(LevelController::CurrentLevel(), &scene.database->levels[9]);
    EXPECT_EQ(LevelController::MatchableObjects().size(), 3u);
    EXPECT_TRUE(GameCanvasBehavior::RaycasterEnabled());
}

TEST_F(ResultScreensTest, HomeAfterAWinRecordsItAndHidesTheHud) {
    scene.Build();
    GameController::SetMaxLevelReachedId(2);
    Win(2);
    SettleScreen();
    Press(CompleteHome);
    // Winning level 2 opens level 3, but the current level stays at 2, because Home, unlike Next,
    // does not move on.
    EXPECT_EQ(GameController::MaxLevelReachedId(), 3);
    EXPECT_EQ(GameController::CurrentLevelId(), 2);
    scene.Advance(0.6f);
    EXPECT_FALSE(GameCanvasBehavior::GameCanvas().Enabled());
    EXPECT_FALSE(LevelCompleteCanvasBehavior::Instance().IsShown());
}

TEST_F(ResultScreensTest, AFullBarOpensTheFailedScreenAndTryAgainRebuildsTheSameLevel) {
    TestSupport::LogCapture log;
    // Replaced before Build so that the scene starts from it. Losing needs a fuller board: level 1
    // here has the 21 tiles counted at the end, against three in the replay test above.
    scene.database = PlayScene::Database(2, 7, 7);
    scene.Build();
    Lose(1);
    EXPECT_TRUE(log.Contains("OV.失败"));
    SettleScreen();
    Press(TryAgain);
    scene.Advance(0.5f);
    EXPECT_TRUE(LevelController::MatchableObjects().empty());
    // The bar has to be emptied with the board, or the retry would start with its slots already
    // full.
    EXPECT_TRUE(SlotsController::IsEmpty());
    scene.Advance(3.0f);
    EXPECT_EQ(LevelController::CurrentLevel(), &scene.database->levels[1]);
    EXPECT_EQ(LevelController::MatchableObjects().size(), 21u);
    EXPECT_FALSE(LevelFailedCanvasBehavior::Instance().IsShown());
}

TEST_F(ResultScreensTest, HomeAfterALossClearsTheBoardAndHidesTheHud) {
    scene.database = PlayScene::Database(1, 7, 7);
    scene.Build();
    Lose(0);
    SettleScreen();
    Press(FailedHome);
    scene.Advance(0.5f);
    EXPECT_TRUE(LevelController::MatchableObjects().empty());
    EXPECT_TRUE(SlotsController::IsEmpty());
    EXPECT_FALSE(GameCanvasBehavior::GameCanvas().Enabled());
    // A loss leaves the highest level where it was.
    EXPECT_EQ(GameController::MaxLevelReachedId(), 0);
}

}  // namespace
}  // namespace Varnex

namespace Varnex {
namespace {

// The board's taps come back only when a rebuilt board has finished appearing, on every path from
// a result screen that builds a board.
TEST_F(ResultScreensTest, EveryRebuildKeepsTheBoardsTapsOffUntilItsBuildUpEnds) {
    // Each entry names the screen to open and the button on it that leads to a new board.
    const struct {
        bool win;
        const char* button;
    } paths[] = {{true, Next}, {true, Replay}, {false, TryAgain}};
    scene.Build();
    for (const auto& path : paths) {
        // Adds the button's path to any failure message, since all three paths run through the
        // same checks.
        SCOPED_TRACE(path.button);
        if (path.win) {
            Win(0);
        } else {
            scene.StartLevel(0);
            // Opened directly, so the failed path can use the same small level without filling the
            // bar.
            LevelFailedCanvasBehavior::Show();
        }
        SettleScreen();
        Press(path.button);
        EXPECT_TRUE(scene.AdvanceUntilARebuiltBoardTakesTaps());
        // Next has moved on to level 1, and each path leaves a board behind; both are put back so
        // that the following path starts from level 0 with nothing on the table.
        LevelController::DisposeLevelQuickly();
        GameController::SetCurrentLevelId(0);
    }
}

}  // namespace
}  // namespace Varnex
