/*
 * Plays levels through to a win or a loss and checks when the result screens ask for adverts and
 * what a watched one gives. Win and Lose bring a scene to its result screen; the tests then press
 * buttons by their path, settle a rewarded advert with AnswerReward, and compare request counts,
 * coins and tiles. Coins, bar and board are read through static calls, so each test builds its
 * scene first and sets its starting values afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/game_controller.h"
#include "game/game_settings.h"
#include "game/level_controller.h"
#include "game/slots_controller.h"
#include "screens/adverts/advert_scene.h"
#include "screens/hud/game_canvas_behavior.h"
#include "screens/menu/main_menu_behavior.h"
#include "screens/results/level_complete_canvas_behavior.h"
#include "screens/results/level_failed_canvas_behavior.h"

namespace Varnex {
namespace {

// Paths of object names from the canvas down. CompleteAds also serves as the prefix for the amount
// label below the button.
constexpr const char* CompleteAds = "Level Complete Canvas/Back/Panel/Ads Button";
constexpr const char* ExtraChance = "Level Failed Canvas/Back/Panel/Extra Chance Button";

// Level 0 of the default scene clears in one triple; the levels of `Crowded` hold seven kinds, so
// the bar fills.
std::unique_ptr<LevelDatabase> Crowded() {
    return PlayScene::Database(2, 7, 7);
}

void Win(AdvertScene& scene) {
    MainMenuBehavior::Hide(false);
    scene.StartLevel(0);
    scene.ClearBoard();
    // Polls instead of waiting a fixed time, so the test does not depend on the exact moment the
    // screen opens, only on its opening within a second.
    ASSERT_TRUE(scene.AdvanceUntil([] { return LevelCompleteCanvasBehavior::Instance().IsShown(); }, 1.0f));
}

// Fills the bar; the failed screen opens on the last landing, and settles.
void Lose(AdvertScene& scene) {
    // Expects a level already in play. The start stays with the caller because the extra-chance
    // test loses the same level several times without restarting it.
    scene.FillBar();
    ASSERT_TRUE(LevelFailedCanvasBehavior::Instance().IsShown());
    scene.Advance(1.1f);
}

// A win keeps its confetti and a loss its extra-chance offer: the interstitial is asked for only
// when the player leaves the screen, and not at all before level 5.
TEST(ResultAdvertsTest, TheFinishInterstitialIsAskedForOnLeavingAResultScreenFromLevelFiveOn) {
    // Level ids count from zero, so id 3 is level 4 and asks for nothing, while id 4 is level 5
    // and asks once. Both ways off each screen are covered at id 4.
    const struct {
        bool win;
        int levelId;
        const char* button;
        int requests;
    } cases[] = {
        {true, 0, "Level Complete Canvas/Back/Panel/Next Button", 0},
        {true, 3, "Level Complete Canvas/Back/Panel/Held Back/Home Button", 0},
        {true, 4, "Level Complete Canvas/Back/Panel/Next Button", 1},
        {true, 4, "Level Complete Canvas/Back/Panel/Held Back/Home Button", 1},
        {false, 0, "Level Failed Canvas/Back/Panel/Try Again Button", 0},
        {false, 4, "Level Failed Canvas/Back/Panel/Try Again Button", 1},
        {false, 4, "Level Failed Canvas/Back/Panel/Held Back/Home Button", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " after level id " + std::to_string(c.levelId));
        // Losing cases pass the same two sevens as Crowded so that the bar can fill; winning cases
        // keep the default levels, which ClearBoard can finish. A new scene for each case starts
        // the request count at zero.
        AdvertScene scene{c.win ? PlayScene::Database(6) : PlayScene::Database(6, 7, 7)};
        MainMenuBehavior::Hide(false);
        scene.StartLevel(c.levelId);
        if (c.win) {
            scene.ClearBoard();
            ASSERT_TRUE(
                scene.AdvanceUntil([] { return LevelCompleteCanvasBehavior::Instance().IsShown(); }, 1.0f));
        } else {
            Lose(scene);
        }
        // Stays well past the opening of the screen, so a request tied to showing it, even a
        // delayed one, would be counted before the button is pressed.
        scene.Advance(3.0f);
        EXPECT_EQ(scene.InterstitialRequests(), 0) << "nothing covers an open result screen";
        scene.Press(scene.Named(c.button));
        EXPECT_EQ(scene.InterstitialRequests(), c.requests);
    }
}

TEST(ResultAdvertsTest, TheCompleteScreenPaysCoinsForEachAdvertWatchedAndStaysOpen) {
    AdvertScene scene;
    Win(scene);
    scene.Advance(1.1f);
    // Set after the win, so that nothing the level itself may have paid enters the sum below.
    GameController::SetCoins(10);
    const int payout = GameSettings::CoinsForAd();
    EXPECT_EQ(scene.TextAt(std::string(CompleteAds) + "/Ads Button Amount/Ads Button Amount Text"),
              "+" + std::to_string(payout));
    // The middle advert is closed early: three requests go out but only two pay, which gives 10 +
    // 2 * payout.
    for (const bool earned : {true, false, true}) {
        scene.Press(scene.Named(CompleteAds));
        scene.AnswerReward(earned);
    }
    EXPECT_EQ(scene.RewardRequests(), 3);
    EXPECT_EQ(GameController::Coins(), 10 + 2 * payout);
    EXPECT_TRUE(LevelCompleteCanvasBehavior::Instance().IsShown());
}

TEST(ResultAdvertsTest, EachExtraChanceReturnsThreeTilesAndGivesThePlayBackOnlyForAnAdvertWatched) {
    AdvertScene scene{Crowded()};
    MainMenuBehavior::Hide(false);
    scene.StartLevel(0);
    Lose(scene);
    // Both counts are taken with the bar full and serve as the baseline for every later check. The
    // board count leaves out the tiles in the bar, so three returned tiles show as slots - 3 and
    // board + 3.
    const std::size_t slots = static_cast<std::size_t>(SlotsController::SlotCount());
    const std::size_t board = LevelController::MatchableObjects().size();

    scene.Press(scene.Named(ExtraChance));
    EXPECT_EQ(scene.RewardRequests(), 1);
    // An advert closed early leaves the offer open and the bar full, so the same button can be
    // pressed again below.
    scene.AnswerReward(false);
    scene.Advance(1.0f);
    EXPECT_TRUE(LevelFailedCanvasBehavior::Instance().IsShown());
    EXPECT_EQ(SlotsController::ObjectsInSlots().size(), slots);

    for (int chance = 0; chance < 2; ++chance) {
        SCOPED_TRACE(chance);
        scene.Press(scene.Named(ExtraChance));
        // The refused advert was request 1, so the first round expects 2 and the second 3.
        EXPECT_EQ(scene.RewardRequests(), 2 + chance);
        scene.AnswerReward(true);
        // The two waits pin the order: at 0.4 seconds the bar is still full, and by 0.5 the screen
        // is gone and the tiles are back on the board.
        scene.Advance(0.4f);
        EXPECT_EQ(SlotsController::ObjectsInSlots().size(), slots) << "the tiles wait for the screen to go";
        scene.Advance(0.1f);
        EXPECT_FALSE(LevelFailedCanvasBehavior::Instance().IsShown());
        EXPECT_EQ(SlotsController::ObjectsInSlots().size(), slots - 3);
        EXPECT_EQ(LevelController::MatchableObjects().size(), board + 3);
        scene.Advance(0.45f);
        EXPECT_TRUE(GameCanvasBehavior::RaycasterEnabled()) << "play goes on";
        // Filling the bar again takes the three returned tiles' worth back off the board, so the
        // same baselines hold for the second round.
        Lose(scene);
    }
}

}  // namespace
}  // namespace Varnex
