/*
 * Checks the UIKit helpers that build canvases, elements, labels and pictures, mostly by tapping
 * the result instead of inspecting it. The fixture adds buttons whose clicks go into a list by
 * name, and taps are given in screen pixels while sizes are given in canvas units. Because the
 * canvas is scaled to the screen, a hit or a miss tests placement and scaling together. The later
 * tests read scale factors, label properties and the draw list directly.
 */
#include "platform/engine/ui/ui_kit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_scaler.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/ui_draw_list.h"
#include "platform/engine/world.h"

namespace {

using Engine::UIKit;
using Engine::Vector2;

// A screen half the portrait reference, so one canvas unit is half a pixel. Presses go through
// the real input path; clicks are recorded by button name.
class UIKitTest : public testing::Test {
  protected:
    UIKitTest() { world.SetScreen({540, 960, 160.0f}); }

    Engine::Button& PanelButton(Engine::Transform& parent, const std::string& name, Vector2 size,
                                Vector2 position, Vector2 anchor = Vector2(0.5f)) {
        // The element is positioned by its anchor and offset, then painted and made a button, so
        // taps on the painted area show where the helper really put it.
        Engine::GameObject& object = UIKit::Element(parent, name, size, position, anchor);
        UIKit::Paint(object, Engine::Color::White(), 8.0f);
        auto& button = object.AddComponent<Engine::Button>();
        // The name is copied into the handler, which runs long after this call has returned.
        subscriptions.push_back(button.onClick.Subscribe([this, name] { clicked.push_back(name); }));
        return button;
    }

    // Screen pixels from the bottom-left corner.
    void Tap(const Vector2& at) {
        // Press and release go into separate frames at the same point, so the tap involves no
        // drag.
        world.GetInput().PushPointer({Engine::PointerEvent::Kind::Press, 0, at});
        world.Tick(1.0f / 60.0f);
        world.GetInput().PushPointer({Engine::PointerEvent::Kind::Release, 0, at});
        world.Tick(1.0f / 60.0f);
    }

    Engine::World world;
    std::vector<std::string> clicked;
    // Destroyed before the list and the world, so no handler outlives what it refers to.
    std::vector<Engine::Subscription> subscriptions;
};

// Pixels are canvas units divided by 2. In the first case the centre is 1080 * 0.5 + 200 = 740, or
// 370 pixels. The left edge at 690 is 345 pixels, so a tap at 340 misses by 5.
TEST_F(UIKitTest, ElementsStandWhereTheirAnchorAndPositionPutThemOnTheScaledCanvas) {
    struct Case {
        const char* name;
        Vector2 anchor, size, position;
        Vector2 inside, outside;  // screen pixels
    } cases[] = {
        // Centre (740, 960) in canvas units; its left edge at 690.
        {"centre", {0.5f, 0.5f}, {100.0f, 100.0f}, {200.0f, 0.0f}, {370.0f, 480.0f}, {340.0f, 480.0f}},
        // Centre (930, 1820); its right edge at 1030.
        {"top right", {1.0f, 1.0f}, {200.0f, 100.0f}, {-150.0f, -100.0f}, {465.0f, 910.0f}, {525.0f, 910.0f}},
        // Centre (540, 150); its top edge at 200.
        {"bottom", {0.5f, 0.0f}, {400.0f, 100.0f}, {0.0f, 150.0f}, {270.0f, 75.0f}, {270.0f, 105.0f}},
    };
    for (const Case& c : cases) {
        Engine::Canvas& canvas = UIKit::RootCanvas(world, c.name);
        PanelButton(canvas.GetTransform(), c.name, c.size, c.position, c.anchor);
        world.Tick(1.0f / 60.0f);

        // The miss comes first and must leave no entry; the comparison then expects exactly one
        // click, from the tap inside.
        Tap(c.outside);
        Tap(c.inside);
        EXPECT_EQ(clicked, std::vector<std::string>{c.name}) << c.name;
        clicked.clear();
        // Removes the canvas so that its button cannot answer the taps of the next case.
        world.Destroy(canvas.GetGameObject());
    }
}

TEST_F(UIKitTest, PicturesAndTextsLetPressesThroughToThePanelBelow) {
    Engine::Transform& canvas = UIKit::RootCanvas(world, "Canvas").GetTransform();
    PanelButton(canvas, "under", {400.0f, 400.0f}, Vector2(0.0f));
    // The picture and the label are added after the button and cover the same 400 x 400 area, so
    // they lie above it at the tapped point, the centre of the screen.
    UIKit::Emoji(canvas, "Picture", "⭐", {400.0f, 400.0f});
    UIKit::Label(UIKit::Element(canvas, "Caption", {400.0f, 400.0f}).GetTransform(), "Text",
                 "Over the button", {});
    world.Tick(1.0f / 60.0f);

    Tap({270.0f, 480.0f});
    EXPECT_EQ(clicked, std::vector<std::string>{"under"});
}

TEST_F(UIKitTest, CanvasThatTakesNoPressesLetsThemReachTheCanvasBelow) {
    PanelButton(UIKit::RootCanvas(world, "Low", {.sortingOrder = 1}).GetTransform(), "low", {400.0f, 400.0f},
                Vector2(0.0f));
    // This canvas lies above the other one and its button is fully set up. Only receivesInput
    // makes the press pass through it.
    PanelButton(UIKit::RootCanvas(world, "High", {.sortingOrder = 2, .receivesInput = false}).GetTransform(),
                "high", {400.0f, 400.0f}, Vector2(0.0f));
    world.Tick(1.0f / 60.0f);

    Tap({270.0f, 480.0f});
    EXPECT_EQ(clicked, std::vector<std::string>{"low"});
}

// A landscape window shows the portrait layout in a centred column; a cover reaches past it to the
// window's edges, a plain stretched child does not.
TEST_F(UIKitTest, ACoverReachesTheSidesOfALandscapeWindow) {
    // A 9:16 column 540 pixels high is about 304 wide, so it spans x from about 328 to 632. The
    // taps at 10 and 950 fall outside it, and the one at 480 falls inside.
    world.SetScreen({960, 540, 160.0f});
    Engine::Transform& canvas = UIKit::RootCanvas(world, "Canvas").GetTransform();
    // The cover is created first and so lies below. It gets the presses at the sides, where the
    // plain child does not reach, while the plain child wins in the middle.
    for (const bool covers : {true, false}) {  // the plain child on top
        const std::string name = covers ? "cover" : "stretched";
        Engine::GameObject& object = UIKit::Stretched(canvas, name);
        if (covers) {
            UIKit::CoverScreen(object);
        }
        UIKit::Paint(object, Engine::Color::Black());
        auto& button = object.AddComponent<Engine::Button>();
        subscriptions.push_back(button.onClick.Subscribe([this, name] { clicked.push_back(name); }));
    }
    world.Tick(1.0f / 60.0f);

    Tap({10.0f, 270.0f});
    Tap({950.0f, 270.0f});
    Tap({480.0f, 270.0f});
    EXPECT_EQ(clicked, (std::vector<std::string>{"cover", "cover", "stretched"}));
}

// The width gives 540 / 1080 = 0.5 and the height 1920 / 1920 = 1. A match of 0 takes the first
// and 1 the second; 0.5 gives their geometric mean, sqrt(0.5 * 1), about 0.707.
TEST_F(UIKitTest, RootCanvasScalesFromThePortraitReferenceByItsMatch) {
    struct Case {
        float match;
        Vector2 screen;
        float expected;
    } cases[] = {
        {0.0f, {540.0f, 1920.0f}, 0.5f},
        {1.0f, {540.0f, 1920.0f}, 1.0f},
        // Halfway between the width's half and the height's whole, on a logarithmic scale.
        {0.5f, {540.0f, 1920.0f}, std::sqrt(0.5f)},
    };
    for (const Case& c : cases) {
        const Engine::Canvas& canvas = UIKit::RootCanvas(world, "Canvas", {.matchWidthOrHeight = c.match});
        const auto* scaler = canvas.GetGameObject().GetComponent<Engine::CanvasScaler>();
        // Ends the test here if the scaler is missing, since the next line dereferences it.
        ASSERT_NE(scaler, nullptr);
        // The factor is computed for the screen passed in, so the world's own screen does not need
        // to be resized for each case.
        EXPECT_NEAR(scaler->ScaleFactorFor(c.screen), c.expected, 1e-4f) << c.match;
    }
}

TEST_F(UIKitTest, LabelFillsItsParentInItsStyle) {
    Engine::Transform& canvas = UIKit::RootCanvas(world, "Canvas").GetTransform();
    Engine::GameObject& box = UIKit::Element(canvas, "Box", {300.0f, 80.0f}, {10.0f, 20.0f});
    const Engine::Color ink = Engine::Color::FromBytes(92, 64, 51);
    const Engine::Text& label = UIKit::Label(
        box.GetTransform(), "Label", "Hello",
        {.fontSize = 44, .color = ink, .alignment = Engine::TextAlignment::MiddleLeft, .bold = true});

    // Read without a tick in between: the label has to have its parent's size as soon as it is
    // created.
    const Engine::Rect rect = label.GetRectTransform().Rect();
    EXPECT_FLOAT_EQ(rect.width, 300.0f);
    EXPECT_FLOAT_EQ(rect.height, 80.0f);
    EXPECT_EQ(label.GetText(), "Hello");
    EXPECT_EQ(label.FontSize(), 44);
    EXPECT_EQ(label.GetColor(), ink);
    EXPECT_EQ(label.Alignment(), Engine::TextAlignment::MiddleLeft);
    EXPECT_TRUE(label.Bold());
}

// A label popping in with its panel's scale shows at the scaled size, and tells the renderer the
// size it comes to rest at.
TEST_F(UIKitTest, AScaledLabelIsDrawnAtItsScaledSizeAndKnowsItsRestingSize) {
    Engine::Transform& canvas = UIKit::RootCanvas(world, "Canvas").GetTransform();
    Engine::GameObject& panel = UIKit::Element(canvas, "Panel", {300.0f, 80.0f});
    // Scales the panel, not the label, so the draw list has to take the scale of parents into
    // account.
    panel.GetTransform().SetLocalScale(Engine::Vector3(0.25f));
    UIKit::Label(panel.GetTransform(), "Label", "Hello", {.fontSize = 44});

    const Engine::UIDrawList list = Engine::UIDrawList::Build(world);
    ASSERT_EQ(list.canvases.size(), 1u);
    // The panel itself was never painted, so the label is the single element.
    ASSERT_EQ(list.canvases[0].elements.size(), 1u);
    const Engine::UIDrawText& text = list.canvases[0].elements[0].text;
    // 44 units at a canvas scale of 0.5 are 22 pixels, and the panel's 0.25 brings them to 5.5.
    // The resting size leaves out the panel's scale and stays at 22.
    EXPECT_FLOAT_EQ(text.pixelFontSize, 44.0f * 0.5f * 0.25f);
    EXPECT_FLOAT_EQ(text.restingPixelFontSize, 44.0f * 0.5f);
}

}  // namespace
