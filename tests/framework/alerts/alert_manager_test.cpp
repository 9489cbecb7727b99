/*
 * Checks the messages that AlertManager puts on its own canvas: timed toasts, a reusable loading
 * indicator and boxes with one or two buttons. Each test asks the manager for an alert, advances
 * the world's clock or taps a button, and then looks at the canvas children, the widget states or
 * the list of actions that ran. Toasts can share the canvas, the loading indicator is hidden and
 * shown again, and a box is refused while another is open. Timing matters throughout, because a
 * tapped box runs its action only after it has gone.
 */
#include "framework/alerts/alert_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/alerts/alert.h"
#include "framework/alerts/alert_loading.h"
#include "framework/alerts/alert_ok.h"
#include "framework/alerts/alert_templates.h"
#include "framework/bootstrap/framework_config.h"
#include "framework/dialogs/dialog_manager.h"
#include "framework/dialogs/tap_support.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "support/log_capture.h"

namespace OrventFramework {
namespace {

// A 1080 x 1920 portrait screen, as the game runs on.
class AlertManagerTest : public testing::Test {
  protected:
    static float BackgroundWidth(const Alert& toast) {
        return toast.Background()->GetRectTransform().SizeDelta().x;
    }
    static bool Active(const Engine::Button* button) { return button->GetGameObject().ActiveSelf(); }
    // The caption is read from the button's first child, which must therefore carry the Text
    // component.
    static std::string Label(const Engine::Button* button) {
        return button->GetTransform().GetChild(0)->GetGameObject().GetComponent<Engine::Text>()->GetText();
    }

    Engine::World world;
    // Members are constructed in order of declaration, so the world already exists when the
    // manager is fetched, and it is destroyed after this reference and the list below are finished
    // with.
    AlertManager& alerts = AlertManager::Instance();
    std::vector<std::string> ran;
};

TEST_F(AlertManagerTest, CanvasIsPersistentAboveTheDialogs) {
    Engine::Canvas* canvas = alerts.AlertCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetGameObject().Name(), "AlertCanvas");
    EXPECT_TRUE(canvas->GetGameObject().SurvivesSceneLoad());
    EXPECT_EQ(canvas->GetGameObject().Layer(), 5);
    EXPECT_GT(canvas->SortingOrder(), DialogManager::Instance().DialogCanvas()->SortingOrder());
    EXPECT_EQ(canvas->GetTransform().LocalPosition().z, 90.0f);
}

TEST_F(AlertManagerTest, ToastFitsItsTextBetweenAFloorAndAShareOfTheScreen) {
    // The canvas is fitted to the 1920-unit-wide reference resolution: the cap is 0.56 of that.
    const float widest = 0.56f * 1080.0f / alerts.AlertCanvas()->ScaleFactor();
    // The scale factor is 1080 / 1920 = 0.5625, so the cap is 604.8 / 0.5625 = 1075.2 canvas
    // units, the same as 0.56 of 1920.
    EXPECT_NEAR(widest, 0.56f * 1920.0f, 0.01f);
    Alert* word = alerts.Show("OK", 1.0f);
    Alert* medium = alerts.Show("Progress was saved", 1.0f);
    Alert* longOne = alerts.Show(std::string(400, 'w'), 1.0f);
    // The three texts fall into the three cases: a short one is raised to the floor of 500, a
    // medium one keeps its preferred width, and a very long one is cut to the cap and wraps.
    EXPECT_FLOAT_EQ(BackgroundWidth(*word), 500.0f);
    EXPECT_FLOAT_EQ(BackgroundWidth(*medium), medium->MessageText()->PreferredWidth());
    EXPECT_GT(BackgroundWidth(*medium), 500.0f);
    EXPECT_FLOAT_EQ(BackgroundWidth(*longOne), widest);
    EXPECT_GT(longOne->Background()->GetRectTransform().SizeDelta().y,
              word->Background()->GetRectTransform().SizeDelta().y)
        << "a capped toast grows in height for its wrapped lines";
    EXPECT_EQ(word->MessageText()->GetText(), "OK");
}

TEST_F(AlertManagerTest, ToastStaysItsTimeAndHalfASecondMore) {
    alerts.Show("first", 1.0f);
    alerts.Show("second", 2.0f);
    Engine::Transform& canvas = alerts.AlertCanvas()->GetTransform();
    // The toasts end at 1.5 and 2.5 seconds. The checks come at 1.45 with both present, at 1.55
    // with one left and at 2.55 with none.
    world.AdvanceSeconds(1.45f);
    EXPECT_EQ(canvas.ChildCount(), 2);
    world.AdvanceSeconds(0.1f);
    EXPECT_EQ(canvas.ChildCount(), 1);
    world.AdvanceSeconds(1.0f);
    EXPECT_EQ(canvas.ChildCount(), 0);
}

TEST_F(AlertManagerTest, ShowLanShowsTheKeyOfAMissingText) {
    Alert* toast = alerts.ShowLan("no_such_key_anywhere", 1.0f);
    EXPECT_EQ(toast->MessageText()->GetText(), "no_such_key_anywhere");
}

TEST_F(AlertManagerTest, LoadingIndicatorKeepsOnlyItsLatestTimeLimit) {
    alerts.HideLoading();
    EXPECT_EQ(alerts.AlertCanvas()->GetTransform().ChildCount(), 0) << "hiding made nothing";

    // Both toasts last 20 seconds and so outlive the test, which keeps them as siblings for the
    // order check below.
    alerts.Show("toast", 20.0f);
    AlertLoading* loading = alerts.ShowLoading(5.0f);
    EXPECT_FALSE(loading->LoadingText()->GetGameObject().ActiveSelf()) << "no message, no text";
    world.AdvanceSeconds(3.0f);
    alerts.Show("newer toast", 20.0f);
    // The second call returns the same indicator, moves it behind the newer toast in child order
    // and starts its limit afresh.
    EXPECT_EQ(alerts.ShowLoading(5.0f, "Loading"), loading);
    EXPECT_EQ(loading->GetTransform().SiblingIndex(), alerts.AlertCanvas()->GetTransform().ChildCount() - 1);
    EXPECT_TRUE(loading->LoadingText()->GetGameObject().ActiveSelf());
    EXPECT_EQ(loading->LoadingText()->GetText(), "Loading");

    // The second limit runs from 3 to 8 seconds. At 7.9 the indicator is still up although the
    // first limit ended at 5, and at 8.1 it is hidden.
    world.AdvanceSeconds(4.9f);
    EXPECT_TRUE(loading->GetGameObject().ActiveSelf());
    world.AdvanceSeconds(0.2f);
    EXPECT_FALSE(loading->GetGameObject().ActiveSelf());

    alerts.ShowLoading(5.0f);
    alerts.HideLoading();
    EXPECT_FALSE(loading->GetGameObject().ActiveSelf());
}

TEST_F(AlertManagerTest, OneButtonBoxRunsItsActionOnlyOnOk) {
    OrventFramework::AlertOK* box = alerts.AlertOK("Saved", [&] { ran.push_back("ok"); });
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetTransform().Parent(), &alerts.AlertCanvas()->GetTransform());
    EXPECT_NE(box->Mask(), nullptr);
    EXPECT_EQ(box->MessageText()->GetText(), "Saved");
    EXPECT_TRUE(Active(box->OkBtn()));
    EXPECT_FALSE(Active(box->OkBtn1()));
    EXPECT_FALSE(Active(box->CancelBtn()));
    // A refused box returns null and its action is dropped, so "second" must not turn up in the
    // list later.
    EXPECT_EQ(alerts.AlertOK("Second", [&] { ran.push_back("second"); }), nullptr) << "one box at a time";

    world.AdvanceSeconds(0.5f);
    TestSupport::Tap(box->OkBtn()->GetGameObject());
    EXPECT_TRUE(ran.empty()) << "the action waits for the box to go";
    world.AdvanceSeconds(0.35f);
    EXPECT_EQ(ran, std::vector<std::string>{"ok"});

    box = alerts.AlertOK("Closed another way", [&] { ran.push_back("ok again"); });
    // Closing without a press is no confirmation in a one-button box, so the list still holds only
    // the first "ok".
    box->Close(false);
    EXPECT_EQ(ran, std::vector<std::string>{"ok"});
}

TEST_F(AlertManagerTest, TwoButtonBoxRunsExactlyOneAction) {
    struct Case {
        const char* press;  // "OkBtn1", "CancelBtn", or "" for a close by other means
        const char* expected;
    };
    // The last case presses nothing: a two-button box closed by other means counts as cancelled,
    // so its caller still gets an answer.
    for (const Case& c : {Case{"OkBtn1", "ok"}, Case{"CancelBtn", "cancel"}, Case{"", "cancel"}}) {
        ran.clear();
        OrventFramework::AlertOK* box = alerts.AlertOkAndCancel(
            "Watch?", [&] { ran.push_back("ok"); }, [&] { ran.push_back("cancel"); });
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(Active(box->OkBtn()));
        EXPECT_TRUE(Active(box->OkBtn1()));
        EXPECT_TRUE(Active(box->CancelBtn()));
        world.AdvanceSeconds(0.5f);
        if (*c.press != '\0') {
            TestSupport::Tap(*box->GetGameObject().FindChild(c.press));
            // This second tap hits a box that is already closing. It must neither repeat "ok" nor
            // add it after "cancel".
            TestSupport::Tap(*box->GetGameObject().FindChild("OkBtn1"));
        } else {
            box->Close(false);
        }
        // The wait also lets the box go completely, as the next pass would otherwise be refused a
        // new one.
        world.AdvanceSeconds(0.4f);
        EXPECT_EQ(ran, std::vector<std::string>{c.expected}) << c.press;
    }
}

TEST_F(AlertManagerTest, BoxTitleAndLabelsCanBeChanged) {
    OrventFramework::AlertOK* box = alerts.AlertOkAndCancel("Message", nullptr, nullptr);
    box->SetTitleText("Title");
    box->SetOKBtnTitle("Yes");
    box->SetCancelBtnTitle("No");
    box->IsShowTitle(false);
    EXPECT_EQ(box->TitleText()->GetText(), "Title");
    // One call sets the caption on both OK buttons, so it holds for either layout of the box.
    EXPECT_EQ(Label(box->OkBtn()), "Yes");
    EXPECT_EQ(Label(box->OkBtn1()), "Yes");
    EXPECT_EQ(Label(box->CancelBtn()), "No");
    EXPECT_FALSE(box->TitleBG()->ActiveSelf());
}

TEST_F(AlertManagerTest, BoxTemplateFollowsTheSettingsAndAMissingOneShowsNothing) {
    EXPECT_EQ(AlertManager::AlertOKPath(), AlertTemplates::LandscapeAlertOKPath);
    FrameworkConfig::Get().ReferenceResolution = {1080.0f, 1920.0f};
    EXPECT_EQ(AlertManager::AlertOKPath(), AlertTemplates::PortraitAlertOKPath);
    ASSERT_NE(alerts.AlertOK("Portrait", nullptr), nullptr);

    // A path set in the configuration takes precedence over the choice by orientation.
    FrameworkConfig::Get().FMAlertOKPath = "Prefabs/Nowhere";
    EXPECT_EQ(AlertManager::AlertOKPath(), "Prefabs/Nowhere");
    TestSupport::LogCapture log;
    EXPECT_EQ(alerts.AlertOK("Lost", nullptr), nullptr);
    // Null alone would prove little here, because the portrait box is still open and a second box
    // is refused anyway. The log line shows that the template was looked for and not found.
    EXPECT_TRUE(log.Contains("not find dialog Prefabs/Nowhere"));
}

}  // namespace
}  // namespace OrventFramework
