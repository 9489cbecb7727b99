/*
 * Checks the main menu's way in and out, its automatic daily screen, its buttons, and the sizing
 * of its background and advert label. The fixture builds the full set of screens at a chosen
 * window size, and a derived fixture repeats it for a tablet. Most timing checks come in pairs
 * around a moment, one just before and one just after it, so changing an animation's length or
 * delay means changing the advances here too.
 */
#include "screens/menu/main_menu_behavior.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/game_controller.h"
#include "game/level_controller.h"
#include "game/settings_panel.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/canvas_scaler.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "screens/daily/daily_reward_controller.h"
#include "screens/hud/game_canvas_behavior.h"
#include "screens/level_selection/level_selection_behavior.h"
#include "screens/menu/moving_background.h"
#include "screens/menu/screen_art.h"
#include "screens/menu/screens_scene.h"

namespace Varnex {
namespace {

class MainMenuBehaviorTest : public testing::Test {
  protected:
    // The window size is a constructor argument so that the tablet fixture can change it before
    // the scene is built.
    explicit MainMenuBehaviorTest(Engine::ScreenInfo screen = {1080, 1920, 160.0f})
        : scene(PlayScene::Database(9), screen) {
        scene.BuildWithScreens();
    }

    // Gives a background layer's offset from its resting place: zero when it is home, negative
    // when it has slid down.
    Engine::Vector2 At(const char* background) {
        return scene.Object(std::string("Main Menu Canvas/") + background)
            .GetRectTransform()
            ->AnchoredPosition();
    }
    Engine::Canvas& MenuCanvas() { return *scene.Object("Main Menu Canvas").GetComponent<Engine::Canvas>(); }
    float MenuAlpha() {
        return scene.Object("Main Menu Canvas").GetComponent<Engine::CanvasGroup>()->Alpha();
    }
    bool DailyUp() { return scene.Object("Daily Reward Canvas").GetComponent<Engine::Canvas>()->Enabled(); }

    ScreensScene scene;
};

TEST_F(MainMenuBehaviorTest, HideSlidesTheHillsAwayInTurnAndFadesTheMenuOut) {
    SettingsPanel& settings = *scene.Object("Main Menu Canvas/Settings Button").GetComponent<SettingsPanel>();
    // Opened first so that Hide has a panel to close. The panel must be shut at once, before any
    // frame has run.
    settings.ShowPanel();
    MainMenuBehavior::Hide(false);
    EXPECT_FALSE(settings.IsExpanded());
    EXPECT_EQ(scene.Named("Main Menu Canvas/Settings Button/Settings Panel").LocalScale().y, 0.0f);
    EXPECT_FALSE(MainMenuBehavior::Instance().IsIdle());

    // The top hill leaves first: at 0.25 s it is moving while the middle one has gone less than
    // 100 units. At 0.55 s the top one is down and the canvas is off, yet the middle one goes on
    // and arrives by 0.75 s.
    scene.Advance(0.25f);
    EXPECT_LT(At("Top Background").y, 0.0f);
    EXPECT_GT(At("Middle Background").y, -100.0f);
    scene.Advance(0.3f);
    EXPECT_EQ(At("Top Background"), Engine::Vector2(0.0f, -850.0f));
    EXPECT_FALSE(MenuCanvas().Enabled());
    scene.Advance(0.2f);
    EXPECT_EQ(At("Middle Background"), Engine::Vector2(0.0f, -1180.0f));

    // Coming back runs in the opposite order. The fade and the idle state complete between 0.35
    // and 0.45 s, the middle hill is home by 0.55 s, and the top one only by 0.75 s.
    MainMenuBehavior::Show(true);
    EXPECT_TRUE(MenuCanvas().Enabled());
    EXPECT_EQ(MenuAlpha(), 0.0f);
    scene.Advance(0.35f);
    EXPECT_FALSE(MainMenuBehavior::Instance().IsIdle());
    scene.Advance(0.1f);
    EXPECT_EQ(MenuAlpha(), 1.0f);
    EXPECT_TRUE(MainMenuBehavior::Instance().IsIdle());
    scene.Advance(0.1f);
    EXPECT_EQ(At("Middle Background"), Engine::Vector2(0.0f, 0.0f));
    EXPECT_LT(At("Top Background").y, 0.0f);
    scene.Advance(0.2f);
    EXPECT_EQ(At("Top Background"), Engine::Vector2(0.0f, 0.0f));
}

TEST_F(MainMenuBehaviorTest, TheDailyScreenOpensByItselfOnceAndOnlyWhenTheMenuIsIdle) {
    // Hiding and showing the menu again puts it in the middle of its entrance, so the request
    // below arrives while it is not idle.
    MainMenuBehavior::Hide(false);
    scene.Advance(0.6f);
    MainMenuBehavior::Show(false);
    GameController::SetShouldOpenDaily(true);
    scene.Advance(0.3f);
    EXPECT_FALSE(DailyUp());

    scene.Advance(0.15f);
    EXPECT_TRUE(DailyUp());
    // Opening uses up the request. That is why the daily screen stays closed in the 1.5 s after it
    // is hidden, although the menu becomes idle again.
    EXPECT_FALSE(GameController::ShouldOpenDaily());
    EXPECT_FALSE(MainMenuBehavior::Instance().IsIdle());

    DailyRewardController::Hide();
    scene.Advance(1.5f);
    EXPECT_TRUE(MainMenuBehavior::Instance().IsIdle());
    EXPECT_FALSE(DailyUp());
}

TEST_F(MainMenuBehaviorTest, TheButtonsLeaveTheMenuAndOpenTheirScreenAfterItsDelay) {
    // Returns a check that looks the canvas up anew on each call, so it reports the state at that
    // moment and not when the table was made.
    const auto canvasUp = [this](const char* name) {
        return [this, name] { return scene.Object(name).GetComponent<Engine::Canvas>()->Enabled(); };
    };
    const struct {
        const char* button;
        float delay;
        std::function<bool()> opened;
        // Returns from the opened screen so that the next case can start at the menu. Play comes
        // last and needs no return, which leaves its level loaded for the check after the loop.
        std::function<void()> leave;
    } cases[] = {
        {"Select Level Button", 0.5f, canvasUp("Level Selection Canvas"),
         [] { LevelSelectionBehavior::Hide(); }},
        {"Daily Reward Button", 0.5f, canvasUp("Daily Reward Canvas"), [] { DailyRewardController::Hide(); }},
        {"Play Button", 0.7f, canvasUp("Game Canvas"), [] {}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.button);
        MainMenuBehavior::Show(true);
        scene.Advance(1.0f);
        scene.Press(scene.Named(std::string("Main Menu Canvas/") + entry.button));
        EXPECT_FALSE(MainMenuBehavior::Instance().IsIdle());
        // The two checks stand 0.05 s either side of the delay: for 0.5 s the screen must be
        // closed at 0.45 and open at 0.55.
        scene.Advance(entry.delay - 0.05f);
        EXPECT_FALSE(entry.opened());
        scene.Advance(0.1f);
        EXPECT_TRUE(entry.opened());
        entry.leave();
        scene.Advance(1.0f);
    }
    EXPECT_EQ(LevelController::CurrentLevel(), GameController::GetLevelDatabase().GetLevel(0));
}

// The amount is measured as soon as it is written, so the first frame that shows it (the menu's
// first, when the game scene opens) already has the advert picture and the coin either side of
// it, not bunched where the empty label left them.
TEST_F(MainMenuBehaviorTest, TheAdvertAmountIsFramedAsSoonAsItIsWritten) {
    const auto object = [&](const std::string& name) { return scene.world.Find("Watch Ad Button " + name); };
    auto& amount = *object("Amount Text")->GetComponent<Engine::Text>();
    auto& advert = *object("Advert Icon")->GetComponent<Engine::Image>();
    auto& coin = *object("Coin Icon")->GetComponent<Engine::Image>();
    // Both icons are moved to the middle so that the offsets checked below can only come from this
    // call.
    advert.GetRectTransform().SetAnchoredPosition({0.0f, 0.0f});
    coin.GetRectTransform().SetAnchoredPosition({0.0f, 0.0f});
    const auto owner = std::make_shared<Engine::LifeToken>();
    // No frame runs between this call and the checks, so the width has to be measured during the
    // call itself.
    ScreenArt::ShowAdvertAmount(amount, advert, coin, owner);
    const float width = amount.PreferredWidth();
    // An empty label would have no width, and the advert icon's expected place would then be the
    // zero it was just given.
    ASSERT_GT(width, 0.0f) << amount.GetText();
    // For a width of 100 the advert icon lands at -50 and the coin at 50 + 20 = 70.
    EXPECT_FLOAT_EQ(advert.GetRectTransform().AnchoredPosition().x, -width * 0.5f);
    EXPECT_FLOAT_EQ(coin.GetRectTransform().AnchoredPosition().x, width * 0.5f + 20.0f);
}

TEST_F(MainMenuBehaviorTest, ThePatternRepeatsTwiceDownAndInProportionAcross) {
    const auto& pattern =
        *scene.Object("Main Menu Canvas/Moving Background").GetComponent<MovingBackground>();
    // The pattern repeats 1080 / 1920 * 2 = 1.125 times across and twice down. Each cell is then
    // 960 pixels both ways, which is why the cell check below expects a square.
    EXPECT_EQ(pattern.Tiling(), Engine::Vector4(1080.0f / 1920.0f * 2.0f, 2.0f, 0.0f, 0.0f));
    EXPECT_FALSE(MainMenuBehavior::IsTablet());
    EXPECT_EQ(scene.Object("Main Menu Canvas").GetComponent<Engine::CanvasScaler>()->MatchWidthOrHeight(),
              0.0f);
    const Engine::Vector2 cell = pattern.CellSize();
    EXPECT_FLOAT_EQ(cell.x, cell.y);
}

class TabletMainMenuTest : public MainMenuBehaviorTest {
  protected:
    // Passes a 3:4 window to the base fixture, in place of the 9:16 phone it uses by default.
    TabletMainMenuTest() : MainMenuBehaviorTest({1536, 2048, 160.0f}) {}
};

TEST_F(TabletMainMenuTest, ATabletMatchesTheHeightFully) {
    EXPECT_TRUE(MainMenuBehavior::IsTablet());
    // The scaler goes fully by height here, where the phone test above expects 0, fully by width.
    EXPECT_EQ(scene.Object("Main Menu Canvas").GetComponent<Engine::CanvasScaler>()->MatchWidthOrHeight(),
              1.0f);
    const auto& pattern =
        *scene.Object("Main Menu Canvas/Moving Background").GetComponent<MovingBackground>();
    // 1536 / 2048 * 2 = 1.5, so the wider window shows more of the pattern without stretching it.
    EXPECT_FLOAT_EQ(pattern.Tiling().x, 1.5f);
}

}  // namespace
}  // namespace Varnex
