/*
 * Exercises the pop-up texts, the game over panel, the button handlers and the canvas scaling of
 * the UI controller in a world that holds nothing else. The fixture builds the canvas, and the
 * tests then call the controller directly and advance the clock to see how its timed effects end.
 * Several tests start one effect while another is still pending, because an older timer must not
 * act on what is shown now.
 */
#include "screens/popups/ui_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/canvas_scaler.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"
#include "screens/popups/ui_controller_builder.h"
#include "support/log_capture.h"

namespace Varnex {
namespace {

class UIControllerTest : public testing::Test {
  protected:
    UIControllerTest() : controller(UIControllerBuilder::Build(world)) {}

    Engine::GameObject& Object(const std::string& path) {
        return *world.Find("UI Controller Canvas")->FindChild(path);
    }
    Engine::Text& PopUp() { return *Object("Pop Up Text").GetComponent<Engine::Text>(); }

    // Declared before the controller reference, because members are initialised in this order and
    // the builder needs a finished world.
    Engine::World world;
    UIController& controller;
};

TEST_F(UIControllerTest, ANewPopUpStopsTheRunningOneAndOnlyTheNewOneFinishes) {
    controller.ShowNegativePopUpText();
    EXPECT_TRUE(Object("Pop Up Text").ActiveSelf());
    EXPECT_EQ(PopUp().GetText(), UIController::PopUpText);
    // The second pop-up starts 0.5 s into the first. The next check falls 1.5 s after the first
    // began but only 1.0 s after the second, so a leftover timer would already have hidden the
    // text.
    world.AdvanceSeconds(0.5f);
    controller.ShowPositivePopUpText();
    EXPECT_EQ(PopUp().Alpha(), 1.0f);

    // The first would have faded out and hidden the text by 1.4 s.
    world.AdvanceSeconds(1.0f);
    EXPECT_TRUE(Object("Pop Up Text").ActiveSelf());
    EXPECT_EQ(PopUp().Alpha(), 1.0f);
    EXPECT_EQ(Object("Pop Up Text").GetTransform().LocalScale(), Engine::Vector3(1.0f));
    // Now 1.6 s into the second pop-up, which has to have ended by itself.
    world.AdvanceSeconds(0.6f);
    EXPECT_FALSE(Object("Pop Up Text").ActiveSelf());
}

TEST_F(UIControllerTest, EveryPopUpStyleIsSeenAfterAnEarlierOneEnded) {
    controller.ShowPositivePopUpText();
    world.AdvanceSeconds(2.0f);
    // The earlier pop-up must really have ended, or the next check would pass on a text that was
    // still showing.
    ASSERT_FALSE(Object("Pop Up Text").ActiveSelf());
    controller.ShowPositivePopUpTextAlternative();
    EXPECT_TRUE(Object("Pop Up Text").ActiveSelf());
    world.AdvanceSeconds(0.55f);
    // After 0.55 s the text is back at its resting height; a tolerance is allowed because the
    // position is the result of an animation.
    EXPECT_NEAR(Object("Pop Up Text").GetRectTransform()->AnchoredPosition().y, 0.0f, 1e-3f);
    world.AdvanceSeconds(0.3f);
    EXPECT_FALSE(Object("Pop Up Text").ActiveSelf());
}

TEST_F(UIControllerTest, TheNoThanksButtonAppearsLateAndNeverWhenThePanelClosesFirst) {
    controller.ShowGameOverPanel();
    EXPECT_TRUE(Object("Game Over Panel").ActiveSelf());
    EXPECT_FALSE(Object("Game Over Panel/No Thanks Button").ActiveSelf());
    world.AdvanceSeconds(UIControllerBuilder::NoThanksAppearDelay + 0.1f);
    EXPECT_TRUE(Object("Game Over Panel/No Thanks Button").ActiveSelf());
    // The button is activated first and its text fades in afterwards, so full opacity is checked a
    // little later.
    world.AdvanceSeconds(0.3f);
    EXPECT_EQ(Object("Game Over Panel/No Thanks Button/No Thanks Text").GetComponent<Engine::Text>()->Alpha(),
              1.0f);

    controller.HideGameOverPanel();
    controller.ShowGameOverPanel();
    // The panel closes halfway through the delay. The clock then runs for a whole delay more, 1.5
    // delays since it opened, so a timer that had not been cancelled would have shown the button
    // by then.
    world.AdvanceSeconds(UIControllerBuilder::NoThanksAppearDelay * 0.5f);
    controller.HideGameOverPanel();
    world.AdvanceSeconds(UIControllerBuilder::NoThanksAppearDelay);
    EXPECT_FALSE(Object("Game Over Panel/No Thanks Button").ActiveSelf());
    EXPECT_FALSE(Object("Game Over Panel").ActiveSelf());
    EXPECT_FALSE(Object("Game Over Fade").ActiveSelf());
}

TEST_F(UIControllerTest, ButtonsOnlyWriteTheirLogLine) {
    TestSupport::LogCapture log;
    const std::pair<void (UIController::*)(), const char*> cases[] = {
        {&UIController::ReviveButton, "[UI Module] Revive button pressed"},
        {&UIController::NoThanksButton, "[UI Module] No thanks button pressed"},
        {&UIController::TapToContinueButton, "[UI Module] Continue button pressed"},
        {&UIController::FirstLevelDevButton, "[UI Module] Dev button pressed"},
        {&UIController::ColorDevButton, "[UI Module] Dev button pressed"},
    };
    for (const auto& [handler, line] : cases) {
        // Needed for each case, since both dev buttons write the same line and the second would
        // otherwise be counted twice.
        log.Clear();
        std::invoke(handler, controller);
        EXPECT_EQ(log.Count(line), 1) << line;
    }
}

TEST_F(UIControllerTest, AWiderScreenThanTheReferenceMatchesTheHeight) {
    auto& scaler = *world.Find("UI Controller Canvas")->GetComponent<Engine::CanvasScaler>();
    // 0 scales the canvas by width and 1 by height.
    EXPECT_EQ(scaler.MatchWidthOrHeight(), 0.0f);
    // The new size is set first, because the controller is then asked to choose the match value
    // again for the screen as it is.
    world.SetScreen({1200, 1920, 160.0f});
    controller.SetupUIForScreenRatio();
    EXPECT_EQ(scaler.MatchWidthOrHeight(), 1.0f);
}

}  // namespace
}  // namespace Varnex
