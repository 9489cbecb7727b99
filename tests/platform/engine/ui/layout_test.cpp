/*
 * Checks how rectangles are placed from anchors, pivot and size, and a few measuring rules of
 * images and text. The fixture hangs a fixed-size panel under a canvas, and the tests add children
 * to it. They run without ticking the world, so where a new layout matters they call UpdateLayout
 * themselves before reading results.
 */
#include <gtest/gtest.h>

#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;

class LayoutTest : public testing::Test {
  protected:
    LayoutTest() {
        world.SetScreen({1080, 1920, 160.0f});
        canvas = &world.CreateUIObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        parent = &world.CreateUIObject("Panel", &canvas->GetTransform());
        // In its own space, with the origin at its centre, the panel spans x -100 to 100 and y -50
        // to 50. The expected rectangles below rest on these numbers.
        parent->GetRectTransform()->SetSizeDelta({200.0f, 100.0f});
    }

    // Creates a new child on each call, so settings from one case cannot leak into the next.
    RectTransform& Child() {
        return *world.CreateUIObject("Child", &parent->GetTransform()).GetRectTransform();
    }

    Engine::World world;
    GameObject* canvas = nullptr;
    GameObject* parent = nullptr;
};

TEST_F(LayoutTest, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
    // In the third case the anchor is the panel's corner (-100, -50). Adding the position (10, 5)
    // puts the pivot at (-90, -45), which is also the rectangle's corner. In the last case the
    // pivot is the top right corner at (100, 50), so a size of 30 starts at (70, 20).
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
        Engine::Rect expected;  // in the parent's local space, whose origin is its centre
    } cases[] = {
        {{0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {40.0f, 20.0f},
         {0.0f, 0.0f},
         {-20.0f, -10.0f, 40.0f, 20.0f}},
        {{0.0f, 0.0f},
         {1.0f, 1.0f},
         {0.5f, 0.5f},
         {-20.0f, -20.0f},
         {0.0f, 0.0f},
         {-90.0f, -40.0f, 180.0f, 80.0f}},
        {{0.0f, 0.0f},
         {0.0f, 0.0f},
         {0.0f, 0.0f},
         {30.0f, 30.0f},
         {10.0f, 5.0f},
         {-90.0f, -45.0f, 30.0f, 30.0f}},
        {{1.0f, 1.0f},
         {1.0f, 1.0f},
         {1.0f, 1.0f},
         {30.0f, 30.0f},
         {0.0f, 0.0f},
         {70.0f, 20.0f, 30.0f, 30.0f}},
    };
    for (const Case& c : cases) {
        RectTransform& rect = Child();
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchoredPosition);
        rect.UpdateLayout();
        const Engine::Rect own = rect.Rect();
        const Engine::Vector3 origin = rect.LocalPosition();
        // Rect() is relative to the pivot and LocalPosition() says where the pivot lies in the
        // parent; their sum is the corner in the parent's space.
        EXPECT_NEAR(own.x + origin.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(own.y + origin.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(own.width, c.expected.width, 1e-3f);
        EXPECT_NEAR(own.height, c.expected.height, 1e-3f);
    }
}

TEST_F(LayoutTest, StretchedChildFollowsItsParentsSize) {
    RectTransform& rect = Child();
    rect.StretchToParent();
    parent->GetRectTransform()->SetSizeDelta({300.0f, 50.0f});
    // Updates the parent alone: the new size has to reach the child without a call on the child
    // itself.
    parent->GetRectTransform()->UpdateLayout();
    EXPECT_EQ(rect.Size(), Vector2(300.0f, 50.0f));
}

TEST_F(LayoutTest, FillAmountIsKeptWithinZeroAndOne) {
    auto& image = world.CreateUIObject("Bar", &parent->GetTransform()).AddComponent<Engine::Image>();
    image.SetFillAmount(1.7f);
    EXPECT_EQ(image.FillAmount(), 1.0f);
    image.SetFillAmount(-0.2f);
    EXPECT_EQ(image.FillAmount(), 0.0f);
}

TEST_F(LayoutTest, TextMeasuresWideCharactersAsFullWidthAndWrapsBetweenThem) {
    auto& text = world.CreateUIObject("Label", &parent->GetTransform()).AddComponent<Engine::Text>();
    text.SetFontSize(20);
    text.SetText("中文中文");
    // Four characters, each a full 20 units wide at font size 20, make 80.
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 80.0f);

    // Two characters take 40 of the 50 units and a third would need 60. The line breaks after
    // every second character, although the text has no spaces.
    text.GetRectTransform().SetSizeDelta({50.0f, 100.0f});
    text.GetRectTransform().UpdateLayout();
    const auto lines = text.LayOutLines();
    ASSERT_EQ(lines.size(), 2u);
}

}  // namespace
