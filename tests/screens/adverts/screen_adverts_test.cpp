/*
 * Checks what a rewarded advert grants on the menu, pause, store and daily reward screens. Each
 * test opens its screen, presses the advert button, settles the request with AnswerReward and
 * compares coins, tool counts and labels. A press only sends the request; the grant comes with a
 * true answer, and a false one ends that request without paying. Balances are set after the screen
 * is open and before the first press, so the sums start from known numbers.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "game/game_controller.h"
#include "game/game_settings.h"
#include "game/help_button_behavior.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/text.h"
#include "screens/adverts/advert_scene.h"
#include "screens/daily/daily_reward.h"
#include "screens/daily/daily_reward_controller.h"
#include "screens/daily/daily_stamp.h"
#include "screens/hud/game_canvas_behavior.h"
#include "screens/menu/main_menu_behavior.h"
#include "screens/store/store_canvas_behavior.h"

namespace Varnex {
namespace {

using namespace std::chrono_literals;

// Opens the pause screen the way a player does, from a running level, and waits a second so that
// its buttons take presses. The signature matches Case::open, so the table below can name it
// directly.
void OpenPause(AdvertScene& scene) {
    MainMenuBehavior::Hide(false);
    scene.StartLevel(2);
    scene.Press(GameCanvasBehavior::PauseButton());
    scene.Advance(1.0f);
}

TEST(ScreenAdvertsTest, EachCoinsButtonPaysOncePerAdvertWatchedAndNothingForOneClosedEarly) {
    // One screen with a coins button: how to bring it up, the path of the button, and the path of
    // the label that shows the balance there.
    struct Case {
        const char* screen;
        std::function<void(AdvertScene&)> open;
        std::string button;
        std::string balance;
    };
    const Case cases[] = {
        {"menu", [](AdvertScene& scene) { scene.Advance(0.5f); }, "Main Menu Canvas/Watch Ad Button",
         "Main Menu Canvas/Coins Panel/Coins/Coins Amount"},
        {"pause", OpenPause, "Pause Canvas/Back/Panel/Ads Button",
         "Pause Canvas/Back/Coins Panel/Coins/Coins Amount"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.screen);
        AdvertScene scene;
        entry.open(scene);
        GameController::SetCoins(100);
        const int payout = GameSettings::CoinsForAd();
        ASSERT_GT(payout, 0);
        // The label repeats the button's own name at each step, which rfind cuts from the path.
        // "Main Menu Canvas/Watch Ad Button" gives "Main Menu Canvas/Watch Ad Button/Watch Ad
        // Button Amount/Watch Ad Button Amount Text".
        const std::string amountLabel = entry.button + "/" +
                                        entry.button.substr(entry.button.rfind('/') + 1) + " Amount/" +
                                        entry.button.substr(entry.button.rfind('/') + 1) + " Amount Text";
        EXPECT_EQ(scene.TextAt(amountLabel), "+" + std::to_string(payout));

        scene.Press(scene.Named(entry.button));
        EXPECT_EQ(scene.RewardRequests(), 1);
        EXPECT_EQ(GameController::Coins(), 100) << "nothing before the advert has paid out";
        scene.AnswerReward(true);
        EXPECT_EQ(GameController::Coins(), 100 + payout);
        // Read with no time passing after the answer, so on these screens the balance label must
        // change together with the coins.
        EXPECT_EQ(scene.TextAt(entry.balance), std::to_string(100 + payout));

        scene.Press(scene.Named(entry.button));
        scene.AnswerReward(false);
        EXPECT_EQ(GameController::Coins(), 100 + payout);
        // Answers the same advert a second time. The early close has already used up the request,
        // so this late payout must find nothing to pay.
        scene.AnswerReward(true);
        EXPECT_EQ(GameController::Coins(), 100 + payout) << "a closed advert cannot be paid later";

        scene.Press(scene.Named(entry.button));
        EXPECT_EQ(scene.RewardRequests(), 3) << "the screen stays open and the button usable";
        scene.AnswerReward(true);
        // Three requests, of which the second paid nothing, leave two payouts on top of the 100.
        EXPECT_EQ(GameController::Coins(), 100 + 2 * payout);
    }
}

TEST(ScreenAdvertsTest, ThePauseAmountIsFramedByTheAdvertAndCoinIconsByItsMeasuredWidth) {
    AdvertScene scene;
    OpenPause(scene);
    // Ends in a space on purpose: it is completed to names such as "Ads Button Amount" and "Ads
    // Button Row".
    const std::string button = "Pause Canvas/Back/Panel/Ads Button/Ads Button ";
    const float width = scene.Named(button + "Amount/Ads Button Amount Text")
                            .GetGameObject()
                            .GetComponent<Engine::Text>()
                            ->PreferredWidth();
    // With a width of zero the expected positions would be constants and would prove nothing about
    // the measuring.
    ASSERT_GT(width, 0.0f);
    const auto at = [&](const char* icon) {
        return scene.Named(button + "Row/Ads Button " + icon)
            .GetGameObject()
            .GetRectTransform()
            ->AnchoredPosition();
    };
    // The icons sit at the two ends of the text, with 20 more on the coin's side. For a width of
    // 80 the coin icon is at x = 60 and the advert icon at x = -40.
    EXPECT_EQ(at("Coin Icon"), Engine::Vector2(width / 2.0f + 20.0f, 0.0f));
    EXPECT_EQ(at("Advert Icon"), Engine::Vector2(-width / 2.0f, 0.0f));
}

TEST(ScreenAdvertsTest, TheStoreAdvertAddsExactlyOneOfTheToolOnOfferWhateverTheQuantity) {
    AdvertScene scene;
    MainMenuBehavior::Hide(false);
    scene.StartLevel(0);
    GameController::SetCoins(7);
    // With no tips owned, pressing the tool opens the store instead of spending a use. The other
    // two counts are zero as well, so a grant to the wrong tool would show.
    GameController::SetRevertAmount(0);
    GameController::SetTipsAmount(0);
    GameController::SetShuffleAmount(0);
    GameCanvasBehavior::InitButtons();
    scene.Press(GameCanvasBehavior::ToolButton(HelpButtonType::Tip).GetTransform());
    scene.Advance(0.55f);
    const std::string offer = "Store Canvas/Back/Back Panel/";
    for (int press = 0; press < 4; ++press) {
        scene.Press(scene.Named(offer + "Quantity/Increase Button"));
    }
    // The quantity starts at one, so four presses make five. It has to differ from one here, or
    // the test could not tell the advert's single tool from the chosen quantity.
    ASSERT_EQ(StoreCanvasBehavior::ItemAmount(), 5);

    scene.Press(scene.Named(offer + "Get For Ad Button"));
    scene.AnswerReward(false);
    EXPECT_EQ(GameController::TipsAmount(), 0);

    scene.Press(scene.Named(offer + "Get For Ad Button"));
    scene.AnswerReward(true);
    EXPECT_EQ(GameController::TipsAmount(), 1);
    EXPECT_EQ(GameController::RevertAmount(), 0);
    EXPECT_EQ(GameController::ShuffleAmount(), 0);
    EXPECT_EQ(GameController::Coins(), 7) << "the advert costs no coins";
    const Engine::GameObject& tip = GameCanvasBehavior::ToolButton(HelpButtonType::Tip).GetGameObject();
    // The badge is read straight after the answer, without advancing the scene, so the grant
    // itself has to refresh the HUD behind the store.
    EXPECT_EQ(tip.FindChild("Tip Button Badge/Tip Button Amount")->GetComponent<Engine::Text>()->GetText(),
              "1")
        << "the HUD shows the new count while the store is open";
    // The store's raycaster is still on, so the player can go on buying after the advert.
    EXPECT_TRUE(scene.Object("Store Canvas").GetComponent<Engine::GraphicRaycaster>()->Enabled());
}

TEST(ScreenAdvertsTest, TheDoubleClaimPaysTwiceTodaysEntryOnlyForAnAdvertWatched) {
    AdvertScene scene;
    DailyRewardController& daily = DailyRewardController::Instance();
    // Taken once and handed to the controller as a fixed clock, so the stored day and the
    // controller's idea of today come from the same moment.
    const DailyStamp::Moment now = std::chrono::system_clock::now();
    daily.SetClock([now] { return now; });
    // The last claim was 24 hours ago with two entries collected, which makes entry 2 the one due
    // today.
    daily.SetDailyLastDay(DailyStamp::Encode(now - 24h));
    daily.SetDailyDays(2);
    ASSERT_TRUE(DailyRewardController::Init());
    DailyRewardController::Show();
    scene.Advance(0.55f);
    GameController::SetCoins(100);
    const std::string panel = "Daily Reward Canvas/Panel/";

    scene.Press(scene.Named(panel + "Sign In Double Button"));
    // A refused advert must not use up the day: the count stays at 2 and the double button stays
    // on offer.
    scene.AnswerReward(false);
    EXPECT_EQ(GameController::Coins(), 100);
    EXPECT_EQ(daily.DailyDays(), 2);
    EXPECT_TRUE(scene.Object(panel + "Sign In Double Button").ActiveSelf());

    scene.Press(scene.Named(panel + "Sign In Double Button"));
    scene.AnswerReward(true);
    // Entry 2 is still the one that was paid, although the count of claimed days has moved on to
    // 3.
    EXPECT_EQ(GameController::Coins(), 100 + 2 * daily.Entry(2).Reward());
    EXPECT_EQ(daily.DailyDays(), 3);
    // The double claim is the day's only claim, so the plain button goes too and the notice shows
    // instead.
    EXPECT_FALSE(scene.Object(panel + "Sign In Button").ActiveSelf());
    EXPECT_FALSE(scene.Object(panel + "Sign In Double Button").ActiveSelf());
    EXPECT_TRUE(scene.Object(panel + "Same Day Notice").ActiveSelf());
}

TEST(ScreenAdvertsTest, AnAdvertThatPaysOutAfterItsScreenIsGoneGrantsNothing) {
    AdvertScene scene;
    scene.Advance(0.5f);
    GameController::SetCoins(100);
    scene.Press(scene.Named("Main Menu Canvas/Watch Ad Button"));
    // The canvas is destroyed between the request and its answer, and the world runs on briefly
    // before the payout arrives. The answer must then neither pay nor touch the destroyed screen.
    scene.world.Destroy(scene.Object("Main Menu Canvas"));
    scene.Advance(0.1f);
    scene.AnswerReward(true);
    EXPECT_EQ(GameController::Coins(), 100);
}

}  // namespace
}  // namespace Varnex
