/*
 * Checks the daily reward screen: which entry is due, what a claim pays, how the cycle wraps and
 * how the screen opens and closes. ClaimedDaysAgo writes the stored state, Init works out the
 * entries and buttons from it, and a claim goes through the button or straight to SignInButton.
 * The stored state has to be written before Init, and the screen must be open before its buttons
 * are pressed. The controller is reached as a single instance whose clock is tied to the fixture's
 * moment.
 */
#include "screens/daily/daily_reward_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/text.h"
#include "screens/daily/daily_reward.h"
#include "screens/daily/daily_screen_builder.h"
#include "screens/hud/coin_counter.h"
#include "screens/menu/main_menu_behavior.h"
#include "screens/menu/screens_scene.h"
#include "support/log_capture.h"

namespace Varnex {
namespace {

using namespace std::chrono_literals;

class DailyRewardControllerTest : public testing::Test {
  protected:
    DailyRewardControllerTest() {
        scene.BuildWithScreens();
        // The lambda reads the member on each call, so the controller's today and the stamps made
        // by ClaimedDaysAgo come from one moment, even if the real date changes during the run.
        Daily().SetClock([this] { return now; });
        GameController::SetCoins(100);
    }

    static DailyRewardController& Daily() { return DailyRewardController::Instance(); }
    // The claim state as the screen shows it: which entries are collected, and the buttons.
    std::vector<bool> Collected() {
        std::vector<bool> collected;
        for (int index = 0; index < Daily().EntryCount(); ++index) {
            collected.push_back(Daily().Entry(index).Collected());
        }
        return collected;
    }
    // Index of the first entry marked as today's, or -1 if none is, which no test expects.
    int Today() {
        for (int index = 0; index < Daily().EntryCount(); ++index) {
            if (Daily().Entry(index).IsToday()) {
                return index;
            }
        }
        return -1;
    }
    // The number shown on the screen, which can lag behind GameController::Coins while the coins
    // fly.
    CoinCounter& Balance() {
        return *scene.Object("Daily Reward Canvas/Coins Panel").GetComponent<CoinCounter>();
    }
    bool ClaimShown() { return scene.Object("Daily Reward Canvas/Panel/Sign In Button").ActiveSelf(); }
    bool NoticeShown() { return scene.Object("Daily Reward Canvas/Panel/Same Day Notice").ActiveSelf(); }
    // For example (1, 2) means the last claim was 24 hours ago with entries 0 and 1 collected, so
    // entry 2 comes next.
    void ClaimedDaysAgo(int days, int claimed) {
        Daily().SetDailyLastDay(DailyStamp::Encode(now - days * 24h));
        Daily().SetDailyDays(claimed);
    }
    // Goes through the button on the screen, so OpenScreen has to come first. Tests that never
    // open the screen call SignInButton instead.
    void Claim() { scene.Press(scene.Named("Daily Reward Canvas/Panel/Sign In Button")); }
    void OpenScreen() {
        DailyRewardController::Show();
        // Long enough for the entries to scale in and the raycaster to come on; a press before
        // that would not count.
        scene.Advance(0.55f);
    }

    ScreensScene scene;
    // Whole microseconds, which the stored form holds exactly.
    DailyStamp::Moment now = std::chrono::floor<std::chrono::microseconds>(std::chrono::system_clock::now());
};

TEST_F(DailyRewardControllerTest, SevenDaysOfRisingAmountsFromTheAsset) {
    const std::vector<int> rewards = DailyScreenBuilder::LoadRewards(scene.world);
    // Fatal, because rewards[2] is read further down and needs the list to be that long.
    ASSERT_EQ(rewards.size(), 7u);
    for (std::size_t day = 1; day < rewards.size(); ++day) {
        EXPECT_GT(rewards[day], rewards[day - 1]);
    }
    ASSERT_EQ(Daily().EntryCount(), 7);
    EXPECT_EQ(Daily().Entry(2).Reward(), rewards[2]);
}

TEST_F(DailyRewardControllerTest, AClaimPaysTheNextEntryAndGivesWayToTheSameDayNotice) {
    ClaimedDaysAgo(1, 2);
    EXPECT_TRUE(DailyRewardController::Init());
    OpenScreen();
    EXPECT_TRUE(ClaimShown());
    EXPECT_EQ(Collected(), (std::vector<bool>{true, true, false, false, false, false, false}));

    Claim();
    EXPECT_EQ(GameController::Coins(), 100 + Daily().Entry(2).Reward());
    EXPECT_EQ(Daily().DailyDays(), 3);
    // An exact comparison holds only because now is cut to whole microseconds, which the stamp
    // keeps without loss.
    EXPECT_EQ(DailyStamp::Decode(Daily().DailyLastDay()), now);
    EXPECT_EQ(Collected(), (std::vector<bool>{true, true, true, false, false, false, false}));
    EXPECT_FALSE(ClaimShown());
    EXPECT_TRUE(NoticeShown());
    // A second Init on the same day reports nothing to claim, and it must not close the screen
    // that is open.
    EXPECT_FALSE(DailyRewardController::Init());
    EXPECT_TRUE(scene.Object("Daily Reward Canvas").GetComponent<Engine::Canvas>()->Enabled());
}

TEST_F(DailyRewardControllerTest, TodaysEntryStandsOutAndItsCoinsReachTheBalanceWhenTheyLand) {
    ClaimedDaysAgo(1, 2);
    DailyRewardController::Init();
    OpenScreen();
    EXPECT_EQ(Today(), 2);
    EXPECT_EQ(Balance().Shown(), 100);

    Claim();
    EXPECT_EQ(GameController::Coins(), 100 + Daily().Entry(2).Reward());
    // The claim adds the coins to the game at once, while the counter on the screen waits for the
    // flying coins.
    EXPECT_EQ(Balance().Shown(), 100);
    // The longest a payout can take to arrive: one flight plus the stagger of the largest number
    // of coins.
    scene.Advance(CoinCounter::FlightSeconds + CoinCounter::StaggerSeconds * CoinCounter::MaxFlyingCoins);
    EXPECT_EQ(Balance().Shown(), 100 + Daily().Entry(2).Reward());
    // The claim moved DailyDays on to 3, yet the highlight stays on the entry that was just
    // collected.
    EXPECT_EQ(Today(), 2);
}

TEST_F(DailyRewardControllerTest, AfterTheCyclesLastClaimTodayIsStillTheLastEntry) {
    ClaimedDaysAgo(1, 6);
    DailyRewardController::Init();
    EXPECT_EQ(Today(), 6);
    Daily().SignInButton();
    // The claim wraps DailyDays from 6 to 0, so taking today as the entry before DailyDays would
    // give -1. The highlight must stay on entry 6.
    EXPECT_EQ(Today(), 6);
}

TEST_F(DailyRewardControllerTest, TheLastEntryStartsTheCycleAgain) {
    ClaimedDaysAgo(1, 6);
    DailyRewardController::Init();
    Daily().SignInButton();
    EXPECT_EQ(GameController::Coins(), 100 + Daily().Entry(6).Reward());
    // Six claimed plus one makes seven, the number of entries, so the count returns to zero and
    // all entries show as uncollected. The notice still appears because the day itself has been
    // claimed.
    EXPECT_EQ(Daily().DailyDays(), 0);
    EXPECT_EQ(Collected(), std::vector<bool>(7, false));
    EXPECT_TRUE(NoticeShown());
}

TEST_F(DailyRewardControllerTest, MissedDaysNeitherResetTheCycleNorCost) {
    // Five days have passed but three entries are collected, so the next claim pays entry 3: the
    // cycle moves by claims and not by dates.
    ClaimedDaysAgo(5, 3);
    EXPECT_TRUE(DailyRewardController::Init());
    EXPECT_EQ(Collected(), (std::vector<bool>{true, true, true, false, false, false, false}));
    Daily().SignInButton();
    EXPECT_EQ(GameController::Coins(), 100 + Daily().Entry(3).Reward());
}

TEST_F(DailyRewardControllerTest, ANewPlayerCanClaimOnAnyDay) {
    // A stored day of zero stands for no claim yet, so the calendar date plays no part.
    Daily().SetDailyLastDay(0);
    Daily().SetDailyDays(0);
    EXPECT_TRUE(DailyRewardController::Init());
    EXPECT_TRUE(ClaimShown());
    EXPECT_FALSE(NoticeShown());
}

TEST_F(DailyRewardControllerTest, AStoredDayOutsideTheCycleCountsAsTheFirstWithALogLine) {
    // Valid counts run from 0 to 6; the two values lie on either side of that range.
    for (const int stored : {9, -1}) {
        // A new capture in each round, so the line logged for 9 cannot satisfy the check for -1.
        TestSupport::LogCapture log;
        ClaimedDaysAgo(1, stored);
        EXPECT_TRUE(DailyRewardController::Init());
        EXPECT_EQ(Collected(), std::vector<bool>(7, false));
        EXPECT_TRUE(log.Contains("DailyRewardController.DailyDays = " + std::to_string(stored)));
        Daily().SignInButton();
        EXPECT_EQ(GameController::Coins(), 100 + Daily().Entry(0).Reward());
        EXPECT_EQ(Daily().DailyDays(), 1);
        // Puts the balance back so the next round's sum starts from 100 again.
        GameController::SetCoins(100);
    }
}

TEST_F(DailyRewardControllerTest, ShowScalesTheEntriesInAndCloseBringsTheMenuBack) {
    // The menu is hidden first and given time to go, so the enabled menu canvas at the end can
    // only come from closing this screen.
    MainMenuBehavior::Hide(false);
    scene.Advance(0.6f);
    DailyRewardController::Show();
    auto& raycaster = *scene.Object("Daily Reward Canvas").GetComponent<Engine::GraphicRaycaster>();
    const Engine::Transform& card = Daily().Entry(0).GetTransform();
    EXPECT_EQ(card.LocalScale().x, 0.0f);
    // Roughly halfway through: the card is clearly between its two sizes, and input is still off.
    scene.Advance(0.25f);
    EXPECT_GT(card.LocalScale().x, 0.2f);
    EXPECT_LT(card.LocalScale().x, 0.8f);
    EXPECT_FALSE(raycaster.Enabled());
    scene.Advance(0.3f);
    EXPECT_EQ(card.LocalScale(), Engine::Vector3(1.0f));
    EXPECT_EQ(scene.Named("Daily Reward Canvas/Panel/Close Button").LocalScale(), Engine::Vector3(1.0f));
    EXPECT_TRUE(raycaster.Enabled());

    scene.Press(scene.Named("Daily Reward Canvas/Panel/Close Button"));
    // Input goes with the press itself, not at the end of the animation, so a second press cannot
    // start another close.
    EXPECT_FALSE(raycaster.Enabled());
    scene.Advance(0.45f);
    // The menu is still off 0.45 seconds after the press and on at 0.55, by which time the daily
    // canvas is off.
    EXPECT_FALSE(scene.Object("Main Menu Canvas").GetComponent<Engine::Canvas>()->Enabled());
    scene.Advance(0.1f);
    EXPECT_FALSE(scene.Object("Daily Reward Canvas").GetComponent<Engine::Canvas>()->Enabled());
    EXPECT_TRUE(scene.Object("Main Menu Canvas").GetComponent<Engine::Canvas>()->Enabled());
}

}  // namespace
}  // namespace Varnex
