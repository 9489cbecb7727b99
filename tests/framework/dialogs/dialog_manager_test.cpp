/*
 * Drives DialogManager inside a simulated world, where time passes only when a test ticks it.
 * Dialogs come from templates registered under a path, and that path also identifies the open
 * dialog. Create opens at once, while Open and Add go through a queue that lets in one dialog at a
 * time. Close either removes a dialog immediately or first plays its hide animations, and until
 * those end the path stays taken. Callbacks made by Record append to one shared list, so tests can
 * check both the result and the order of closing.
 */
#include "framework/dialogs/dialog_manager.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/bootstrap/framework_config.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/dialog_fix.h"
#include "framework/dialogs/dialog_show_hide_scale_anim.h"
#include "framework/dialogs/dialog_widgets.h"
#include "framework/dialogs/framework_canvas.h"
#include "framework/dialogs/tap_support.h"
#include "framework/services/camera_manager.h"
#include "platform/engine/camera.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/ui_kit.h"
#include "support/log_capture.h"

namespace OrventFramework {
namespace {

using Engine::UIKit;

constexpr const char* Plain = "Test/Plain";
constexpr const char* Animated = "Test/Animated";
constexpr const char* TwoAnims = "Test/TwoAnims";
constexpr const char* Chain = "Test/Chain";

// Queues the plain dialog as it opens.
class ChainingDialog final : public Dialog {
  public:
    void Init(const std::any& param) override {
        // The base class takes its parameter first, so this dialog is initialised before it
        // touches the queue.
        Dialog::Init(param);
        // This call re-enters the manager while it is still opening this dialog; the new entry has
        // to wait until this one closes.
        DialogManager::Instance().Open(Plain, nullptr);
    }
};

// Counts its show-end hook, the one derived dialogs extend.
class CountingDialog final : public Dialog {
  public:
    // The base version is not called, so the counter records calls and nothing else. A value above
    // one would mean that the show ended twice.
    void ShowAnimEnd() override { ++showEnds; }
    int showEnds = 0;
};

// Dialog templates of a 600 x 400 panel: plain, with a scale animation and a close button, with
// two scale animations whose hide lasts 0.3 s and 0.5 s, and one that queues the plain one.
class DialogManagerTest : public testing::Test {
  protected:
    // The templates use the world, which is declared further down. That works because all members
    // are initialised before the constructor body runs.
    DialogManagerTest() {
        Register(Plain, [](Engine::GameObject&) {});
        Register(Animated, [](Engine::GameObject& root) {
            root.AddComponent<DialogShowHideScaleAnim>();
            Engine::Button& close = DialogWidgets::PillButton(
                root, "CloseBtn", {200.0f, 100.0f}, {0.0f, -100.0f}, DialogWidgets::Dismiss, "Close");
            // Tests that cast the result of Create to CountingDialog rely on this component being
            // in the Animated template.
            root.AddComponent<CountingDialog>().SetCloseButton(&close);
        });
        Register(TwoAnims, [](Engine::GameObject& root) {
            root.AddComponent<DialogShowHideScaleAnim>().SetDurationOut(0.3f);
            root.AddComponent<DialogShowHideScaleAnim>().SetDurationOut(0.5f);
        });
        Register(Chain, [](Engine::GameObject& root) { root.AddComponent<ChainingDialog>(); });
    }

    // The outer lambda copies fill, since the resources keep it after Register has returned. The
    // inner lambda only borrows that copy, so it must not be kept beyond the BuildTemplate call.
    void Register(const char* path, std::function<void(Engine::GameObject&)> fill) {
        world.GetResources().RegisterTemplate(
            path, [fill](Engine::World& w, Engine::Transform* parent) -> Engine::GameObject& {
                return DialogWidgets::BuildTemplate(
                    w, parent, "TestDialog", {600.0f, 400.0f}, [&fill](Engine::GameObject& root) {
                        // The panel is made before fill runs, so whatever fill adds comes after it
                        // among the children.
                        DialogWidgets::MakePanel(root, DialogWidgets::PanelFace);
                        fill(root);
                    });
            });
    }

    // The name is captured by value because the callback runs long after Record has returned. Any
    // result other than OK is written as ":None", which is also what a dialog closed without
    // SetResult reports.
    DialogCallback Record(const std::string& name) {
        return [this, name](const std::any& result) {
            closed.push_back(name + (IsResult(result, UIResult::OK) ? ":OK" : ":None"));
        };
    }

    // A corner of the screen, where the mask is and no dialog is.
    void TapBesideTheDialog() { TestSupport::TapAt(world, {40.0f, 40.0f}); }

    // Must stay above the manager: members are initialised in declaration order, and the world has
    // to exist before Instance() is called.
    Engine::World world;
    DialogManager& manager = DialogManager::Instance();
    std::vector<std::string> closed;
};

TEST_F(DialogManagerTest, CanvasIsPersistentAboveTheGameAndFollowsTheNewSceneCamera) {
    Engine::Canvas* canvas = manager.DialogCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetGameObject().Name(), "DialogCanvas");
    EXPECT_TRUE(canvas->GetGameObject().SurvivesSceneLoad());
    EXPECT_EQ(canvas->GetGameObject().Layer(), 5);
    EXPECT_EQ(canvas->SortingOrder(), 99);
    EXPECT_EQ(canvas->PlaneDistance(), 100.0f);

    world.Scenes().Register(0, "Game",
                            [](Engine::World& w) { w.CreateObject("Main").AddComponent<Engine::Camera>(); });
    // The canvas pointer is taken before the load and compared again afterwards, so a canvas
    // rebuilt for the new scene would fail the test. The camera is checked only after one tick.
    world.Scenes().LoadScene(0);
    world.Tick(1.0f / 60.0f);
    ASSERT_NE(canvas->WorldCamera(), nullptr);
    EXPECT_EQ(canvas->WorldCamera()->GetGameObject().Name(), "Main");
    EXPECT_EQ(manager.DialogCanvas(), canvas);

    // With this flag set the choice no longer falls on the scene's "Main" camera, although that
    // one still exists.
    FrameworkConfig::Get().UseFMCamera = true;
    EXPECT_EQ(FrameworkCanvas::ChooseCamera(world), CameraManager::Instance().FMCamera());
}

TEST_F(DialogManagerTest, OnePathIsOpenOnceUntilItsHideAnimationHasEnded) {
    TestSupport::LogCapture log;
    Dialog* first = manager.Create(Animated, Record("first"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->DialogPath(), Animated);
    EXPECT_TRUE(manager.HasDialog(Animated));

    EXPECT_EQ(manager.Create(Animated, Record("second")), nullptr);
    EXPECT_TRUE(log.Contains(std::string("Dialog already exists，path:") + Animated));
    EXPECT_EQ(manager.DialogCanvas()->GetTransform().ChildCount(), 2) << "one mask and one dialog";

    // The result is stored before Close, because the callback reports whatever is stored when the
    // dialog ends.
    first->SetResult(UIResult::OK);
    first->Close(true);
    // The hide lasts longer than 0.2 s and less than 0.4 s, so the first step lands inside it and
    // the second one after it.
    world.AdvanceSeconds(0.2f);
    EXPECT_TRUE(manager.HasDialog(Animated)) << "still hiding";
    EXPECT_EQ(manager.Create(Animated, nullptr), nullptr);
    world.AdvanceSeconds(0.2f);
    EXPECT_FALSE(manager.HasDialog());
    // The list has a single entry, so the callback of the refused "second" request was never run.
    EXPECT_EQ(closed, std::vector<std::string>{"first:OK"});
    EXPECT_EQ(manager.DialogCanvas()->GetTransform().ChildCount(), 0) << "the mask went with the dialog";

    EXPECT_NE(manager.Create(Animated, nullptr), nullptr);
}

TEST_F(DialogManagerTest, MissingTemplateRaisesAndLeavesNothingBehind) {
    // ADD_FAILURE is reached only if the call returns normally. An exception of another type is
    // not caught here and fails the test by itself.
    const auto expectRaised = [](const std::function<void()>& call) {
        try {
            call();
            ADD_FAILURE() << "no error raised";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "not find dialog Prefabs/Nowhere");
        }
    };
    expectRaised([&] { manager.Create("Prefabs/Nowhere", nullptr); });
    // Open and Add raise in the call itself, because the queue is idle and tries the entry at
    // once. The failed entry must leave the queue, or it would block every later one; opening the
    // plain dialog below checks this.
    expectRaised([&] { manager.Open("Prefabs/Nowhere", nullptr); });
    expectRaised([&] { manager.Add("Prefabs/Nowhere", nullptr); });
    EXPECT_EQ(manager.DialogCanvas()->GetTransform().ChildCount(), 0);
    EXPECT_FALSE(manager.HasDialog());
    EXPECT_FALSE(manager.NeedTryOpen("Prefabs/Nowhere"));

    manager.Open(Plain, nullptr);
    EXPECT_TRUE(manager.HasDialog(Plain)) << "the queue still works";
}

TEST_F(DialogManagerTest, QueuedDialogsOpenOneAfterTheOther) {
    // The queue is idle, so the first dialog opens within the call. The next two wait in the order
    // in which they were queued.
    manager.Open(Plain, Record("plain"));
    manager.Open(Animated, Record("animated"));
    manager.Add(TwoAnims, Record("two"));
    EXPECT_TRUE(manager.HasDialog(Plain));
    EXPECT_FALSE(manager.HasDialog(Animated));
    EXPECT_TRUE(manager.NeedTryOpen(Animated));
    EXPECT_FALSE(manager.NeedTryOpen(TwoAnims)) << "only the head of the queue counts";

    // A dialog opened at once closing meanwhile does not let a second queued one in.
    Dialog* immediate = manager.Create(TwoAnims, nullptr);
    ASSERT_NE(immediate, nullptr);
    immediate->Close(false);
    world.Tick(1.0f / 60.0f);
    EXPECT_FALSE(manager.HasDialog(Animated));

    // Closing without animation frees the path and lets in the next queued dialog during the call,
    // so no tick is needed before the checks.
    manager.Dialogs().at(Plain)->Close(false);
    EXPECT_TRUE(manager.HasDialog(Animated));
    EXPECT_FALSE(manager.HasDialog(TwoAnims));
    manager.Dialogs().at(Animated)->Close(false);
    EXPECT_TRUE(manager.HasDialog(TwoAnims));
    // The dialog opened directly had no callback, and the queued TwoAnims is still open, so two
    // entries are all there can be.
    EXPECT_EQ(closed, (std::vector<std::string>{"plain:None", "animated:None"}));
    manager.Dialogs().at(TwoAnims)->Close(false);

    // A queued dialog that queues another as it opens keeps it waiting.
    manager.Open(Chain, nullptr);
    EXPECT_TRUE(manager.HasDialog(Chain));
    EXPECT_FALSE(manager.HasDialog(Plain));
    manager.Dialogs().at(Chain)->Close(false);
    EXPECT_TRUE(manager.HasDialog(Plain));
}

TEST_F(DialogManagerTest, TheLongestHideAnimationEndsTheDialogAndCloseWithoutAnimationSkipsThem) {
    Dialog* dialog = manager.Create(TwoAnims, Record("two"));
    // Lets the show animation run first. After Close the hides take 0.3 s and 0.5 s: at 0.4 s the
    // shorter one is over but the dialog remains, and at 0.55 s both are over and it is gone.
    world.AdvanceSeconds(0.5f);
    dialog->Close(true);
    // A second Close during the hide must not lead to a second callback.
    dialog->Close(true);
    world.AdvanceSeconds(0.4f);
    EXPECT_TRUE(manager.HasDialog(TwoAnims));
    world.AdvanceSeconds(0.15f);
    EXPECT_FALSE(manager.HasDialog(TwoAnims));
    EXPECT_EQ(closed, std::vector<std::string>{"two:None"}) << "reported once";

    dialog = manager.Create(TwoAnims, Record("again"));
    // Closed before a single frame has passed, so the dialog must be able to go while its show
    // animation has barely begun.
    dialog->Close(false);
    EXPECT_FALSE(manager.HasDialog(TwoAnims));
    EXPECT_EQ(closed.back(), "again:None");
}

TEST_F(DialogManagerTest, ScaleAnimationPopsInWithAnOvershootAndEndsTheShowOnce) {
    auto* dialog = static_cast<CountingDialog*>(manager.Create(Animated, nullptr));
    Engine::Transform& transform = dialog->GetTransform();
    // The scale is zero straight after Create, before any tick, so the dialog is never drawn at
    // full size ahead of its animation.
    EXPECT_EQ(transform.LocalScale().x, 0.0f);
    float largest = 0.0f;
    // Thirty frames of 1/60 s make 0.5 s. The peak has to be sampled in each frame, because the
    // overshoot is gone again by the end.
    for (int frame = 0; frame < 30; ++frame) {
        world.Tick(1.0f / 60.0f);
        largest = std::max(largest, transform.LocalScale().x);
    }
    EXPECT_GT(largest, 1.0f);
    EXPECT_EQ(transform.LocalScale(), Engine::Vector3(1.0f));
    EXPECT_EQ(dialog->showEnds, 1);
}

TEST_F(DialogManagerTest, MasksSwallowTapsAndTheClickMaskClosesWhileTouchIsEnabled) {
    // A game button under the dialog canvas, covering the screen.
    Engine::GameObject& game = world.CreateUIObject("Game");
    // The button can receive taps only with a canvas, a raycaster and an image to hit. Without
    // them the zero clicks expected below would prove nothing.
    game.AddComponent<Engine::Canvas>();
    game.AddComponent<Engine::GraphicRaycaster>();
    Engine::GameObject& under = UIKit::Stretched(game.GetTransform(), "Under");
    under.AddComponent<Engine::Image>();
    int underClicks = 0;
    auto subscription = under.AddComponent<Engine::Button>().onClick.Subscribe([&] { ++underClicks; });

    // The default mask neither closes the dialog nor lets the tap through to the button beneath.
    Dialog* blocked = manager.Create(Plain, nullptr);
    TapBesideTheDialog();
    EXPECT_TRUE(manager.HasDialog(Plain));
    EXPECT_EQ(underClicks, 0);
    // The lower sibling index puts the mask behind its dialog, so that it does not cover the
    // dialog's own controls.
    EXPECT_LT(blocked->Mask()->GetTransform().SiblingIndex(), blocked->GetTransform().SiblingIndex());
    blocked->Close(false);

    Dialog* clickAway = manager.Create(Plain, nullptr, PanelMaskMode::ClickDisappear, Record("away"));
    // While touch is off even the click mask ignores taps, and the same tap works once touch is on
    // again.
    clickAway->SetTouchEnable(false);
    TapBesideTheDialog();
    EXPECT_TRUE(manager.HasDialog(Plain));
    clickAway->SetTouchEnable(true);
    TestSupport::Tap(*clickAway->GetGameObject().FindChild("Face"));
    EXPECT_TRUE(manager.HasDialog(Plain)) << "a tap on the dialog itself is not beside it";
    TapBesideTheDialog();
    EXPECT_FALSE(manager.HasDialog(Plain));
    EXPECT_EQ(closed, std::vector<std::string>{"away:None"});

    Dialog* unmasked = manager.Create(Plain, nullptr, PanelMaskMode::None, nullptr);
    EXPECT_EQ(unmasked->Mask(), nullptr);
    TapBesideTheDialog();
    // The same tap now arrives, which confirms that the masks had held back the earlier ones.
    EXPECT_EQ(underClicks, 1);
}

TEST_F(DialogManagerTest, CloseButtonClosesWithAnimationAndParentedDialogsStayOffTheCanvas) {
    // The holder lies under the dialog canvas itself, so the test compares direct parents; being
    // somewhere below the canvas would not tell the cases apart.
    Engine::GameObject& holder = UIKit::Stretched(manager.DialogCanvas()->GetTransform(), "Holder");
    Dialog* dialog = manager.Create(Animated, std::any(7), holder.GetTransform(), Record("button"));
    EXPECT_EQ(dialog->GetTransform().Parent(), &holder.GetTransform());
    EXPECT_EQ(dialog->Mask()->GetTransform().Parent(), &holder.GetTransform());
    world.AdvanceSeconds(0.5f);
    dialog->SetResult(UIResult::OK);
    // The button starts an animated close, so the dialog is still there but closing after the tap.
    // The result set beforehand is the one reported at the end.
    TestSupport::Tap(dialog->CloseButton()->GetGameObject());
    EXPECT_TRUE(dialog->IsClosing());
    world.AdvanceSeconds(0.35f);
    EXPECT_EQ(closed, std::vector<std::string>{"button:OK"});
    EXPECT_EQ(holder.GetTransform().ChildCount(), 0);
}

TEST(DialogFixTest, ScaleFollowsTheReferenceResolutionInItsOrientation) {
    struct Case {
        Engine::Vector2 reference;
        float scale;
    };
    // Each expected scale is the longer side divided by 1920: 2400 / 1920 = 1.25, and for the
    // upright 720 x 1600 it is 1600 / 1920 = 0.8333. The shorter side does not decide it, since
    // 720 / 1080 would give 0.667.
    for (const Case& c :
         {Case{{1920.0f, 1080.0f}, 1.0f}, Case{{1080.0f, 1920.0f}, 1.0f}, Case{{3840.0f, 2160.0f}, 2.0f},
          Case{{2400.0f, 1080.0f}, 1.25f}, Case{{720.0f, 1600.0f}, 0.8333333f}}) {
        FrameworkConfig::Get().ReferenceResolution = c.reference;
        EXPECT_FLOAT_EQ(DialogFix::GetScale(), c.scale) << c.reference.x << " x " << c.reference.y;
    }
}

}  // namespace
}  // namespace OrventFramework
