/*
 * Drives the pause screen through the pointer and checks what it does to the HUD, the board and
 * the main menu. The fixture starts level 2 with 345 coins and presses the HUD's pause button, so
 * each test begins at the instant the screen starts to open. From there a test advances the clock
 * in steps that fall just before and just after an expected change, which pins down both the order
 * and the timing of the fades. Resume, Replay and Home are pressed only after 1.1 s, once the
 * opening has finished.
 */
#include "screens/pause/game_pause_canvas_behavior.h"

#include <gtest/gtest.h>

#include "game/game_controller.h"
#include "game/level_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/text.h"
#include "screens/hud/game_canvas_behavior.h"
#include "screens/menu/main_menu_behavior.h"
#include "screens/menu/screens_scene.h"

namespace Varnex {
namespace {

// Ends in a slash so that an element name can be appended directly.
constexpr const char* Panel = "Pause Canvas/Back/Panel/";

class GamePauseCanvasBehaviorTest : public testing::Test {
  protected:
    GamePauseCanvasBehaviorTest() {
        scene.BuildWithScreens();
        // The menu is hidden without its animation, so the level can start at once with no time to
        // wait out.
        MainMenuBehavior::Hide(false);
        scene.StartLevel(2);
        GameController::SetCoins(345);
        scene.Press(GameCanvasBehavior::PauseButton());
    }

    Engine::Canvas& Canvas() { return *scene.Object("Pause Canvas").GetComponent<Engine::Canvas>(); }
    bool TakesTaps() {
        return scene.Object("Pause Canvas").GetComponent<Engine::GraphicRaycaster>()->Enabled();
    }
    Engine::CanvasGroup& Backdrop() {
        return *scene.Object("Pause Canvas/Back").GetComponent<Engine::CanvasGroup>();
    }
    // Reads x alone as the measure of an element's size: 0 is hidden, 1 is full size.
    float Scale(const char* element) { return scene.Named(std::string(Panel) + element).LocalScale().x; }

    ScreensScene scene;
};

TEST_F(GamePauseCanvasBehaviorTest, OpeningFadesTheBackdropInThenScalesTheButtonsIn) {
    EXPECT_TRUE(Canvas().Enabled());
    EXPECT_FALSE(GameCanvasBehavior::RaycasterEnabled());
    EXPECT_EQ(scene.Named("Pause Canvas/Back/Coins Panel/Coins/Coins Amount")
                  .GetGameObject()
                  .GetComponent<Engine::Text>()
                  ->GetText(),
              "345");
    EXPECT_EQ(Scale("Resume Button"), 0.0f);
    EXPECT_FALSE(TakesTaps());

    // The fade ends between 0.45 s and 0.55 s after the press. The raycaster is checked on both
    // sides, since taps must stay off until the backdrop is fully opaque.
    scene.Advance(0.45f);
    EXPECT_LT(Backdrop().Alpha(), 1.0f);
    EXPECT_FALSE(TakesTaps());
    scene.Advance(0.1f);
    EXPECT_EQ(Backdrop().Alpha(), 1.0f);
    EXPECT_TRUE(TakesTaps());
    // The buttons start to grow only once the fade is over, so at 0.55 s Home is still under half
    // its size. By 1.05 s they have all reached 1.
    EXPECT_LT(Scale("Home Button"), 0.5f);
    scene.Advance(0.5f);
    for (const char* element : {"Pause Title", "Home Button", "Resume Button", "Replay Button"}) {
        EXPECT_EQ(Scale(element), 1.0f) << element;
    }
    EXPECT_EQ(scene.Named("Pause Canvas/Back/Coins Panel").LocalScale().x, 1.0f);
}

TEST_F(GamePauseCanvasBehaviorTest, ResumeGivesTheHudItsInputBackOnlyWhenTheClosingFadeHasEnded) {
    scene.Advance(1.1f);
    scene.Press(scene.Named(std::string(Panel) + "Resume Button"));
    EXPECT_FALSE(TakesTaps());
    // At 0.4 s the closing fade still runs and the HUD must stay deaf; at 0.55 s input is back and
    // the pause canvas is off.
    scene.Advance(0.4f);
    EXPECT_FALSE(GameCanvasBehavior::RaycasterEnabled());
    EXPECT_TRUE(Canvas().Enabled());
    scene.Advance(0.15f);
    EXPECT_TRUE(GameCanvasBehavior::RaycasterEnabled());
    EXPECT_FALSE(Canvas().Enabled());
    EXPECT_FALSE(scene.Object("Pause Canvas/Back").ActiveSelf());
    EXPECT_FALSE(LevelController::MatchableObjects().empty());
}

TEST_F(GamePauseCanvasBehaviorTest, ReplayRebuildsTheSameLevelAfterOneSecondAndKeepsTheCoins) {
    scene.Advance(1.1f);
    // The level is kept as a pointer, so the later comparison proves that the very same level
    // object is in use, not just an equal one.
    const Level* level = LevelController::CurrentLevel();
    scene.Press(scene.Named(std::string(Panel) + "Replay Button"));
    scene.Advance(0.9f);
    EXPECT_TRUE(LevelController::MatchableObjects().empty());
    scene.Advance(0.2f);
    EXPECT_EQ(LevelController::CurrentLevel(), level);
    // At 1.1 s the rebuild has only just begun, so either a build in progress or tiles already on
    // the board counts as proof that it started.
    EXPECT_TRUE(LevelController::IsBuilding() || !LevelController::MatchableObjects().empty());
    EXPECT_EQ(GameController::Coins(), 345);
}

TEST_F(GamePauseCanvasBehaviorTest, HomeHidesTheHudClearsTheBoardAndBringsTheMenuBackWithItsHills) {
    scene.Advance(1.1f);
    scene.Press(scene.Named(std::string(Panel) + "Home Button"));
    EXPECT_FALSE(GameCanvasBehavior::RaycasterEnabled());
    // Home swaps the screens when the fade ends: the menu canvas is still off at 0.45 s and on at
    // 0.55 s, by which time the HUD is off and the board is empty.
    scene.Advance(0.45f);
    EXPECT_FALSE(scene.Object("Main Menu Canvas").GetComponent<Engine::Canvas>()->Enabled());
    scene.Advance(0.1f);
    EXPECT_TRUE(scene.Object("Main Menu Canvas").GetComponent<Engine::Canvas>()->Enabled());
    EXPECT_FALSE(GameCanvasBehavior::GameCanvas().Enabled());
    EXPECT_TRUE(LevelController::MatchableObjects().empty());
    // One more second lets the menu's own entrance finish, leaving the background at its resting
    // position and the menu idle.
    scene.Advance(1.0f);
    EXPECT_EQ(scene.Object("Main Menu Canvas/Top Background").GetRectTransform()->AnchoredPosition(),
              Engine::Vector2(0.0f));
    EXPECT_TRUE(MainMenuBehavior::Instance().IsIdle());
}

}  // namespace
}  // namespace Varnex

namespace Varnex {
namespace {

// Closing the pause screen would give the HUD its input back half a second in, while the board is
// still cleared or being rebuilt: taps then would reach tiles before the upper layers appear.
TEST_F(GamePauseCanvasBehaviorTest, AfterReplayTheBoardTakesNoTapsUntilItsBuildUpEnds) {
    scene.Advance(1.1f);
    scene.Press(scene.Named(std::string(Panel) + "Replay Button"));
    EXPECT_TRUE(scene.AdvanceUntilARebuiltBoardTakesTaps());
}

}  // namespace
}  // namespace Varnex
