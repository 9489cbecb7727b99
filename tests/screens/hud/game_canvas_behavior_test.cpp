/*
 * Checks the HUD over a level: its level label, the slide in and fade out, and the three tool
 * buttons. A tool press either spends a use and runs the tool or, with none left, opens the store.
 * In both cases input is held and must come back when the tool or the store is done. Tool counts
 * live in GameController and are set by each test; the badges show them after Show, InitButtons or
 * a spent use.
 */
#include "screens/hud/game_canvas_behavior.h"

#include <gtest/gtest.h>

#include <string>

#include "game/game_controller.h"
#include "game/help_button_behavior.h"
#include "game/level_controller.h"
#include "game/slots_controller.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/text.h"
#include "screens/hud/play_scene.h"
#include "screens/store/store_canvas_behavior.h"

namespace Varnex {
namespace {

// Each test gets a newly built scene but no running level, so the tests that use tools call
// StartLevel themselves.
class GameCanvasBehaviorTest : public testing::Test {
  protected:
    GameCanvasBehaviorTest() : scene(PlayScene::Database(3, 4, 2)) { scene.Build(); }

    static const GameCanvasBehavior::Parts& Parts() { return GameCanvasBehavior::Instance().GetParts(); }
    // The number on the tool button's badge.
    static std::string Count(HelpButtonType type) {
        // The badge objects repeat the button's name: "Tip Button" leads to "Tip Button Badge/Tip
        // Button Amount".
        const std::string name = GameCanvasBehavior::ToolButton(type).GetGameObject().Name();
        const Engine::Transform* amount =
            GameCanvasBehavior::ToolButton(type).GetTransform().Find(name + " Badge/" + name + " Amount");
        return amount->GetGameObject().GetComponent<Engine::Text>()->GetText();
    }
    void PressTool(HelpButtonType type) { scene.Press(GameCanvasBehavior::ToolButton(type).GetTransform()); }

    PlayScene scene;
};

TEST_F(GameCanvasBehaviorTest, TheLevelLabelCountsFromOne) {
    // The index counts from zero and the label from one, so index 41 reads "Level 42".
    const std::pair<int, const char*> cases[] = {{0, "Level 1"}, {41, "Level 42"}};
    for (const auto& [index, label] : cases) {
        GameCanvasBehavior::SetLevelNumber(index);
        EXPECT_EQ(Parts().levelNumber.GetText(), label);
    }
}

TEST_F(GameCanvasBehaviorTest, ShowSlidesThePartsInAndHideFadesOnlyTheHudCanvasAway) {
    // Set before Show, which has to bring the badge up to date without a separate call to
    // InitButtons.
    GameController::SetTipsAmount(4);
    GameCanvasBehavior::Show();
    EXPECT_TRUE(Parts().gameCanvas.Enabled());
    EXPECT_TRUE(Parts().slotsCanvas.Enabled());
    // Checked before any time passes: the canvases are on at once, but the HUD starts transparent
    // and the buttons start 300 units below their place.
    EXPECT_EQ(Parts().gameCanvasGroup.Alpha(), 0.0f);
    EXPECT_EQ(Parts().buttonsTransform.AnchoredPosition(), Engine::Vector2(0.0f, -300.0f));
    EXPECT_EQ(Count(HelpButtonType::Tip), "4");
    scene.Advance(0.2f);
    EXPECT_GT(Parts().slotsCanvasGroup.Alpha(), 0.0f);
    EXPECT_LT(Parts().slotsCanvasGroup.Alpha(), 1.0f);
    // By 0.45 seconds in all, the values must have landed exactly on their ends, which is why they
    // are compared without a tolerance.
    scene.Advance(0.25f);
    EXPECT_EQ(Parts().gameCanvasGroup.Alpha(), 1.0f);
    EXPECT_EQ(Parts().slotsCanvasGroup.Alpha(), 1.0f);
    EXPECT_EQ(Parts().buttonsTransform.AnchoredPosition(), Engine::Vector2(0.0f, 0.0f));
    EXPECT_EQ(Parts().pauseButton.AnchoredPosition(), Engine::Vector2(-120.0f, -110.0f));
    EXPECT_EQ(Parts().levelNumberTransform.AnchoredPosition(), Engine::Vector2(0.0f, -100.0f));
    EXPECT_EQ(Parts().slotsTransform.AnchoredPosition(), Engine::Vector2(0.0f, 550.0f));

    // Turned on by hand so that Hide has something to switch off.
    GameCanvasBehavior::SetRaycasterEnabled(true);
    GameCanvasBehavior::Hide();
    EXPECT_FALSE(GameCanvasBehavior::RaycasterEnabled());
    scene.Advance(0.3f);
    // The canvas must outlast the fade: still on at 0.3 seconds and off at 0.45. Switching it off
    // earlier would cut the fade short.
    EXPECT_TRUE(Parts().gameCanvas.Enabled());
    scene.Advance(0.15f);
    EXPECT_FALSE(Parts().gameCanvas.Enabled());
    // The bar has a canvas of its own, which Hide leaves on.
    EXPECT_TRUE(Parts().slotsCanvas.Enabled());
}

TEST_F(GameCanvasBehaviorTest, AToolPressSpendsOneUseAndTheToolGivesInputBack) {
    // Revert is left out because it needs a tile in the bar before it spends a use; it has its own
    // test below.
    const HelpButtonType tools[] = {HelpButtonType::Tip, HelpButtonType::Shuffle};
    for (const HelpButtonType tool : tools) {
        scene.StartLevel(0);
        GameController::SetTipsAmount(2);
        GameController::SetShuffleAmount(2);
        GameCanvasBehavior::InitButtons();
        const std::size_t onBoard = LevelController::MatchableObjects().size();
        PressTool(tool);
        // Input is off from the press itself, so no tile or second tool can be pressed while this
        // one works.
        EXPECT_FALSE(GameCanvasBehavior::RaycasterEnabled());
        EXPECT_EQ(
            tool == HelpButtonType::Tip ? GameController::TipsAmount() : GameController::ShuffleAmount(), 1);
        EXPECT_EQ(Count(tool), "1");
        scene.Advance(1.0f);
        EXPECT_TRUE(GameCanvasBehavior::RaycasterEnabled());
        if (tool == HelpButtonType::Tip) {
            // A tip takes one triple off the board, hence three tiles fewer.
            EXPECT_EQ(LevelController::MatchableObjects().size(), onBoard - 3);
        }
        // Clears the level away so the next round can start its own in the same scene.
        LevelController::DisposeLevelQuickly();
    }
}

TEST_F(GameCanvasBehaviorTest, AToolWithNoUseLeftOpensTheStoreInsteadAndSpendsNothing) {
    const HelpButtonType tools[] = {HelpButtonType::Revert, HelpButtonType::Tip, HelpButtonType::Shuffle};
    // A count below zero is handled like zero: the store opens and the count stays at -1 instead
    // of going lower.
    for (const int owned : {0, -1}) {
        for (const HelpButtonType tool : tools) {
            scene.StartLevel(0);
            GameController::SetRevertAmount(owned);
            GameController::SetTipsAmount(owned);
            GameController::SetShuffleAmount(owned);
            // Plain auto makes a copy, so the comparison after the press shows whether the same
            // tiles are still there in the same order.
            const auto board = LevelController::MatchableObjects();
            PressTool(tool);
            EXPECT_EQ(StoreCanvasBehavior::Type(), tool);
            scene.Advance(1.0f);
            // The store holds the input until it closes.
            EXPECT_FALSE(GameCanvasBehavior::RaycasterEnabled());
            EXPECT_EQ(GameController::RevertAmount(), owned);
            EXPECT_EQ(GameController::TipsAmount(), owned);
            EXPECT_EQ(GameController::ShuffleAmount(), owned);
            EXPECT_EQ(LevelController::MatchableObjects(), board);
            EXPECT_TRUE(SlotsController::IsEmpty());
            // Closing the store is what gives input back, so it is checked again only after the
            // closing animation.
            StoreCanvasBehavior::Instance().CloseButton();
            scene.Advance(1.0f);
            EXPECT_TRUE(GameCanvasBehavior::RaycasterEnabled());
            LevelController::DisposeLevelQuickly();
        }
    }
}

TEST_F(GameCanvasBehaviorTest, RevertWithNothingToRevertSpendsNothingAndGivesInputBackAtOnce) {
    scene.StartLevel(0);
    GameController::SetRevertAmount(3);
    PressTool(HelpButtonType::Revert);
    // With the bar empty there is nothing to take back, so the use is kept. Input is on again
    // without any time passing, because no animation follows.
    EXPECT_EQ(GameController::RevertAmount(), 3);
    EXPECT_TRUE(GameCanvasBehavior::RaycasterEnabled());

    scene.TapTile(*LevelController::MatchableObjects().front());
    // Gives the tapped tile time to reach the bar, so that the second press has something to
    // revert.
    scene.Advance(0.5f);
    PressTool(HelpButtonType::Revert);
    EXPECT_EQ(GameController::RevertAmount(), 2);
    // The slot is free right after the press, with no time advanced in between.
    EXPECT_TRUE(SlotsController::IsEmpty());
}

}  // namespace
}  // namespace Varnex
