/*
 * Drives the onboarding hand with pointer presses and checks which step it shows, when it
 * disappears and that a tool's first use on its level is free. The fixture builds one scene, and
 * each test moves between levels with Restart, which drops the old board before loading the next.
 * Levels are passed as ids counted from zero.
 */
#include "screens/hud/onboarding_hand.h"

#include <gtest/gtest.h>

#include "game/game_controller.h"
#include "game/help_button_behavior.h"
#include "game/level_controller.h"
#include "platform/engine/game_object.h"
#include "screens/hud/game_canvas_behavior.h"
#include "screens/hud/play_scene.h"
#include "screens/store/store_canvas_behavior.h"

namespace Varnex {
namespace {

using Step = OnboardingHand::Step;

class OnboardingHandTest : public testing::Test {
  protected:
    // Five levels are needed because a test starts id 4. Each has four triples of two kinds, so
    // twelve tiles on a 4 by 4 layer.
    OnboardingHandTest() : scene(PlayScene::Database(5, 4, 2)) { scene.Build(); }

    static Step CurrentStep() { return OnboardingHand::Instance().CurrentStep(); }
    bool HandShown() const { return scene.Named("Game Canvas/Onboarding Hand").GetGameObject().ActiveSelf(); }
    // A tap on nothing in particular.
    void TapAnywhere() { scene.Press(scene.Named("Game Canvas/Level Number")); }
    void PressTool(HelpButtonType type) { scene.Press(GameCanvasBehavior::ToolButton(type).GetTransform()); }
    void Restart(int level) {
        LevelController::DisposeLevelQuickly();
        scene.StartLevel(level);
        scene.Advance(0.1f);
    }

    PlayScene scene;
};

TEST_F(OnboardingHandTest, TheFirstLevelPointsAtATileThenAtTheBarAndTapsAnywhereEndItForGood) {
    Restart(0);
    EXPECT_EQ(CurrentStep(), Step::Tile);
    EXPECT_TRUE(HandShown());
    TapAnywhere();
    EXPECT_EQ(CurrentStep(), Step::Bar);
    EXPECT_TRUE(HandShown());
    TapAnywhere();
    EXPECT_EQ(CurrentStep(), Step::Hidden);
    EXPECT_FALSE(HandShown());

    // Starting the same level again shows that the finished hints are remembered beyond one board.
    Restart(0);
    EXPECT_EQ(CurrentStep(), Step::Hidden);
}

TEST_F(OnboardingHandTest, AToolsLevelPointsAtItsButtonAndItsFirstUseThereCostsNothing) {
    Restart(4);
    EXPECT_EQ(CurrentStep(), Step::Hidden);

    Restart(2);
    EXPECT_EQ(CurrentStep(), Step::Tool);
    // With no tips owned, only the free use can let the press below take tiles.
    GameController::SetTipsAmount(0);
    GameCanvasBehavior::InitButtons();
    const std::size_t onBoard = LevelController::MatchableObjects().size();
    PressTool(HelpButtonType::Tip);
    EXPECT_EQ(CurrentStep(), Step::Hidden);
    scene.Advance(1.0f);
    // A tip takes one whole triple, and the amount staying at zero shows that nothing was charged.
    EXPECT_EQ(LevelController::MatchableObjects().size(), onBoard - 3);
    EXPECT_EQ(GameController::TipsAmount(), 0);

    // The free use is spent: the next press with none owned opens the store.
    PressTool(HelpButtonType::Tip);
    EXPECT_EQ(StoreCanvasBehavior::Type(), HelpButtonType::Tip);
    EXPECT_EQ(LevelController::MatchableObjects().size(), onBoard - 3);
}

}  // namespace
}  // namespace Varnex
