/*
 * Checks which button receives a pointer press when several overlap, and when a press and release
 * count as a click. The fixture builds canvases and buttons, feeds pointer events into the world's
 * input and ticks, so events take the same path as in a running world. Click subscriptions append
 * button names to one list, and the tests compare that list after the taps. The last test asks the
 * event system directly which object is on top.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/multicast_event.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/world.h"

namespace {

using Engine::Button;
using Engine::GameObject;
using Engine::PointerEvent;
using Engine::Vector2;

// Two overlay canvases, each with a full-screen button, on a 1080 x 1920 screen. Clicks are
// recorded by button name.
class EventRoutingTest : public testing::Test {
  protected:
    EventRoutingTest() { world.SetScreen({1080, 1920, 160.0f}); }

    GameObject& AddCanvas(const std::string& name, int sortingOrder) {
        GameObject& root = world.CreateUIObject(name);
        root.AddComponent<Engine::Canvas>().SetSortingOrder(sortingOrder);
        root.AddComponent<Engine::GraphicRaycaster>();
        return root;
    }

    Button& AddButton(GameObject& parent, const std::string& name, const Vector2& size = {1080.0f, 1920.0f}) {
        GameObject& object = world.CreateUIObject(name, &parent.GetTransform());
        object.GetRectTransform()->SetSizeDelta(size);
        object.AddComponent<Engine::Image>();
        Button& button = object.AddComponent<Button>();
        // The name is captured by value because the handler outlives this call. The returned
        // subscription is stored so that the handler stays connected for the whole test.
        subscriptions.push_back(button.onClick.Subscribe([this, name] { clicked.push_back(name); }));
        return button;
    }

    // The press gets a frame of its own. Move and release are queued together and handled in the
    // next frame, so the release follows a pointer that has already moved.
    void Tap(const Vector2& at, const Vector2& releaseAt) {
        world.GetInput().PushPointer({PointerEvent::Kind::Press, 0, at});
        world.Tick(1.0f / 60.0f);
        world.GetInput().PushPointer({PointerEvent::Kind::Move, 0, releaseAt});
        world.GetInput().PushPointer({PointerEvent::Kind::Release, 0, releaseAt});
        world.Tick(1.0f / 60.0f);
    }
    void Tap(const Vector2& at = {540.0f, 960.0f}) { Tap(at, at); }

    Engine::World world;
    std::vector<std::string> clicked;
    // Declared last and so destroyed first: the handlers are disconnected before the list they
    // write to and the world that holds the buttons go away.
    std::vector<Engine::Subscription> subscriptions;
};

TEST_F(EventRoutingTest, PressGoesToTheHighestCanvasWhoseReceiverIsOn) {
    AddButton(AddCanvas("Low", 0), "low");
    GameObject& high = AddCanvas("High", 5);
    AddButton(high, "high");
    world.Tick(1.0f / 60.0f);

    Tap();
    EXPECT_EQ(clicked, std::vector<std::string>{"high"});

    // Turns off just the raycaster. The canvas and its button stay active, yet presses now fall
    // through to the lower canvas.
    high.GetComponent<Engine::GraphicRaycaster>()->SetEnabled(false);
    Tap();
    EXPECT_EQ(clicked, (std::vector<std::string>{"high", "low"}));
}

TEST_F(EventRoutingTest, LaterSiblingIsOnTopAndCanvasGroupsCanMakeItInert) {
    GameObject& canvas = AddCanvas("Canvas", 0);
    AddButton(canvas, "under");
    Button& over = AddButton(canvas, "over");
    world.Tick(1.0f / 60.0f);

    Tap();
    EXPECT_EQ(clicked, std::vector<std::string>{"over"});

    // The button stays interactable and on top; it merely stops blocking rays, so its sibling
    // below gets the press.
    over.GetGameObject().AddComponent<Engine::CanvasGroup>().SetBlocksRaycasts(false);
    Tap();
    EXPECT_EQ(clicked, (std::vector<std::string>{"over", "under"}));
}

TEST_F(EventRoutingTest, NoClickWhenTheReleaseLeavesTheButtonOrTheButtonIsOff) {
    // Centred on the screen, the button spans x 440 to 640 and y 860 to 1060. The first release at
    // y 1400 and the press at (100, 100) both miss it.
    Button& small = AddButton(AddCanvas("Canvas", 0), "small", {200.0f, 200.0f});
    world.Tick(1.0f / 60.0f);

    Tap({540.0f, 960.0f}, {540.0f, 1400.0f});
    EXPECT_TRUE(clicked.empty()) << "released outside after a drag";
    Tap({100.0f, 100.0f});
    EXPECT_TRUE(clicked.empty()) << "pressed beside the button";
    small.SetInteractable(false);
    Tap();
    EXPECT_TRUE(clicked.empty()) << "not interactable";
    small.SetInteractable(true);
    Tap();
    EXPECT_EQ(clicked, std::vector<std::string>{"small"});
}

TEST_F(EventRoutingTest, HitTestsOfOneFrameShareOneWalkThatNeverOutlivesTheFrame) {
    GameObject& canvas = AddCanvas("Canvas", 0);
    Button& under = AddButton(canvas, "under");
    Button& over = AddButton(canvas, "over");
    world.Tick(1.0f / 60.0f);
    const auto& events = world.Service<Engine::EventSystem>();
    const Vector2 centre{540.0f, 960.0f};
    EXPECT_EQ(events.RaycastTopmost(centre), &over.GetGameObject());

    // Within the frame the answer stands as the first query found the tree.
    over.GetGameObject().SetActive(false);
    // Still the deactivated button, because the first query's walk of the tree is reused until the
    // next tick.
    EXPECT_EQ(events.RaycastTopmost(centre), &over.GetGameObject());
    world.Tick(1.0f / 60.0f);
    EXPECT_EQ(events.RaycastTopmost(centre), &under.GetGameObject());

    // Destroyed at the end of a frame: the next query cannot meet it.
    world.Destroy(under.GetGameObject());
    world.Tick(1.0f / 60.0f);
    // One button is inactive and the other destroyed, so nothing is left to hit.
    EXPECT_EQ(events.RaycastTopmost(centre), nullptr);
}

}  // namespace
