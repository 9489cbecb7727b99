/*
 * Presses Back on one screen after another and checks that it does what the screen's own way out
 * does. The fixture builds the screens and adds a BackButton to the world; PressBack feeds a key
 * through the engine's input and runs one frame. The parameterised test opens a screen, lets it
 * settle, presses Back, waits again and asks the case whether the result is right. Two further
 * tests follow the quit question to both its answers and press Back in the middle of an animation.
 */
#include "screens/back/back_button.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/alerts/alert_ok.h"
#include "framework/dialogs/dialog_manager.h"
#include "game/game_controller.h"
#include "game/help_button_behavior.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/hosts/advert_card.h"
#include "screens/daily/daily_reward_controller.h"
#include "screens/hud/game_canvas_behavior.h"
#include "screens/level_selection/level_selection_behavior.h"
#include "screens/menu/main_menu_behavior.h"
#include "screens/menu/screens_scene.h"
#include "screens/results/level_failed_canvas_behavior.h"

namespace Varnex {
namespace {

// Tells whether the canvas is drawn. This is kept apart from TakesInput because a canvas can be up
// while its raycaster is off, as during opening and closing.
bool IsUp(const ScreensScene& scene, const char* canvas) {
    return scene.Object(canvas).GetComponent<Engine::Canvas>()->Enabled();
}

bool TakesInput(const ScreensScene& scene, const char* canvas) {
    return scene.Object(canvas).GetComponent<Engine::GraphicRaycaster>()->Enabled();
}

// Asks the dialog manager, which is shared by all screens, so a dialog counts whichever screen
// raised it.
bool HasDialog() {
    return OrventFramework::DialogManager::Instance().HasDialog();
}

// The members are public because the lambdas of the case table lie outside the class and call
// OpenStore through a reference to the fixture.
class BackButtonTest : public testing::Test {
  public:
    BackButtonTest() {
        scene.BuildWithScreens();
        scene.world.CreateObject("Back Button").AddComponent<BackButton>();
        // Back is ignored while a screen animates, so the scene settles before a test sends its
        // first key.
        scene.Advance(1.0f);
    }

    // Escape on the keyboard and the phone's Back key do the same.
    void PressBack(Engine::KeyCode key = Engine::KeyCode::Escape) {
        // Key down and key up are queued before a single tick, so one frame sees the whole press.
        // No further time passes here, which lets a caller look at the state right after the key.
        scene.world.GetInput().PushKeyDown(key);
        scene.world.GetInput().PushKeyUp(key);
        scene.world.Tick(1.0f / 60.0f);
    }

    void OpenStore() {
        // With no tips left the tool press opens the store instead of spending a use. A level has
        // to be running before this is called.
        GameController::SetTipsAmount(0);
        GameCanvasBehavior::InitButtons();
        scene.Press(GameCanvasBehavior::ToolButton(HelpButtonType::Tip).GetTransform());
    }

    ScreensScene scene;
};

// One row of the table. The screen text is a sentence for the failure trace and not the test's
// name, which is built from the index.
struct BackCase {
    const char* screen;
    // Brings the screen up; the test then lets it settle.
    std::function<void(BackButtonTest&, ScreensScene&)> open;
    // What shows after Back once the screen's animations are over.
    std::function<bool(const ScreensScene&)> after;
};

class BackOnEveryScreen : public BackButtonTest, public testing::WithParamInterface<BackCase> {};

// The last argument names the tests Case0, Case1 and so on, because GoogleTest does not accept the
// spaces and apostrophes of the screen sentences in a test name.
INSTANTIATE_TEST_SUITE_P(
    Screens, BackOnEveryScreen,
    testing::Values(
        BackCase{"the main menu asks before quitting", [](BackButtonTest&, ScreensScene&) {},
                 [](const ScreensScene& scene) {
                     // Back raises the question over the menu, and the world must not be asked to
                     // quit before the player answers it.
                     return HasDialog() && IsUp(scene, "Main Menu Canvas") && !scene.world.QuitRequested();
                 }},
        BackCase{"a level in play pauses", [](BackButtonTest&, ScreensScene& scene) { scene.StartLevel(0); },
                 [](const ScreensScene& scene) {
                     // Input has to pass from the HUD to the pause screen: one raycaster on, the
                     // other off. With both on, presses could reach the level behind the pause.
                     return IsUp(scene, "Pause Canvas") && TakesInput(scene, "Pause Canvas") &&
                            !GameCanvasBehavior::RaycasterEnabled();
                 }},
        BackCase{"the pause screen resumes",
                 [](BackButtonTest&, ScreensScene& scene) {
                     scene.StartLevel(0);
                     GameCanvasBehavior::PauseButon();
                 },
                 [](const ScreensScene& scene) {
                     return !IsUp(scene, "Pause Canvas") && GameCanvasBehavior::RaycasterEnabled();
                 }},
        BackCase{"the store closes",
                 [](BackButtonTest& test, ScreensScene& scene) {
                     scene.StartLevel(0);
                     test.OpenStore();
                 },
                 [](const ScreensScene& scene) {
                     // Closing the store must also hand input back to the HUD, which the store
                     // held while it was open.
                     return !IsUp(scene, "Store Canvas") && GameCanvasBehavior::RaycasterEnabled();
                 }},
        BackCase{"the level grid closes",
                 [](BackButtonTest&, ScreensScene&) { LevelSelectionBehavior::Show(); },
                 [](const ScreensScene& scene) {
                     return !IsUp(scene, "Level Selection Canvas") && IsUp(scene, "Main Menu Canvas");
                 }},
        BackCase{"the daily reward closes",
                 [](BackButtonTest&, ScreensScene&) { DailyRewardController::Show(); },
                 [](const ScreensScene& scene) {
                     return !IsUp(scene, "Daily Reward Canvas") && IsUp(scene, "Main Menu Canvas");
                 }},
        BackCase{"an advert card over a level closes, and the level plays on",
                 [](BackButtonTest&, ScreensScene& scene) {
                     // The card is put up directly, with no advert request behind it, over a level
                     // in play.
                     scene.StartLevel(0);
                     Hosts::AdvertCard::Show(scene.world, Hosts::AdvertCard::Kind::Interstitial,
                                             Hosts::ShellTexts(), nullptr);
                 },
                 [](const ScreensScene& scene) {
                     // One press may only take the topmost thing. If the key also reached the
                     // level, the pause screen would be up as well.
                     return scene.world.FindComponents<Hosts::AdvertCard>().empty() &&
                            !IsUp(scene, "Pause Canvas") && GameCanvasBehavior::RaycasterEnabled();
                 }},
        BackCase{
            "the failed screen waits for the player's choice",
            [](BackButtonTest&, ScreensScene& scene) {
                // Show is called directly, so no bar has to be filled to reach the screen.
                scene.StartLevel(0);
                LevelFailedCanvasBehavior::Show();
            },
            [](const ScreensScene& scene) { return IsUp(scene, "Level Failed Canvas") && !HasDialog(); }}),
    [](const testing::TestParamInfo<BackCase>& entry) { return "Case" + std::to_string(entry.index); });

TEST_P(BackOnEveryScreen, DoesWhatTheScreensOwnWayOutDoes) {
    SCOPED_TRACE(GetParam().screen);
    GetParam().open(*this, scene);
    // A press during the opening would be dropped and the case would fail for the wrong reason.
    // The second wait lets the closing animation end, since a canvas stays enabled until then.
    scene.Advance(1.5f);
    PressBack();
    scene.Advance(1.5f);
    EXPECT_TRUE(GetParam().after(scene));
}

TEST_F(BackButtonTest, OnTheMenuCancelKeepsTheGameAndOkQuits) {
    PressBack();
    ASSERT_TRUE(HasDialog());
    // Back on the question is its Cancel.
    PressBack(Engine::KeyCode::Back);
    scene.Advance(1.0f);
    EXPECT_FALSE(HasDialog());
    EXPECT_FALSE(scene.world.QuitRequested());

    PressBack();
    ASSERT_TRUE(HasDialog());
    // Takes the first dialog in the manager's map. The cast gives null for any other kind of
    // dialog, hence the assertion before the button is used.
    const auto* box = dynamic_cast<const OrventFramework::AlertOK*>(
        OrventFramework::DialogManager::Instance().Dialogs().begin()->second.Get());
    ASSERT_NE(box, nullptr);
    scene.Press(box->OkBtn1()->GetTransform());
    // The quit request is looked for after the dialog has had a second to act on the press, not in
    // the same frame.
    scene.Advance(1.0f);
    EXPECT_TRUE(scene.world.QuitRequested());
}

TEST_F(BackButtonTest, NothingHappensWhileAScreenAnimates) {
    scene.StartLevel(0);
    GameCanvasBehavior::PauseButon();
    // A tenth of a second is too short for the pause screen to finish opening, so the next press
    // falls inside the animation.
    scene.Advance(0.1f);
    PressBack();
    scene.Advance(1.5f);
    // The press during the opening was not a Resume: the pause screen ends up open.
    EXPECT_TRUE(IsUp(scene, "Pause Canvas"));
    EXPECT_TRUE(TakesInput(scene, "Pause Canvas"));

    // This press finds the screen open and at rest, so it resumes the level. The next one, a tenth
    // of a second later, must be dropped.
    PressBack();
    scene.Advance(0.1f);
    PressBack();
    scene.Advance(1.5f);
    // The second press came while the screen was closing: play goes on, no second pause.
    EXPECT_FALSE(IsUp(scene, "Pause Canvas"));
    EXPECT_TRUE(GameCanvasBehavior::RaycasterEnabled());
}

}  // namespace
}  // namespace Varnex
