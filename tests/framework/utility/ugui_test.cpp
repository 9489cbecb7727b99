/*
 * Checks the UGUI helpers for size, opacity, sorting order, touch and colour on a panel inside a
 * canvas. The fixture's references point at objects owned by its world, so the world is declared
 * first and is built before them. One test does without the fixture to cover the case where no
 * world exists.
 */
#include "framework/utility/ugui.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/world.h"

namespace {

using OrventFramework::Utility::UGUI;

class UtilityUGUI : public testing::Test {
  protected:
    // The comma expression adds the Canvas component to the parent before the panel is created
    // under it, which the initialiser list could not order otherwise.
    UtilityUGUI()
        : _canvas(_world.CreateUIObject("Canvas")),
          _panel((_canvas.AddComponent<Engine::Canvas>(),
                  _world.CreateUIObject("Panel", &_canvas.GetTransform()))),
          _rect(*_panel.GetRectTransform()) {}

    Engine::World _world;
    Engine::GameObject& _canvas;
    Engine::GameObject& _panel;
    Engine::RectTransform& _rect;
};

TEST_F(UtilityUGUI, SizeSettersChangeOneComponentOfTheSizeDelta) {
    UGUI::SetSize(_rect, {300.0f, 120.0f});
    EXPECT_EQ(UGUI::GetWidth(_rect), 300.0f);
    EXPECT_EQ(UGUI::GetHeight(_rect), 120.0f);
    UGUI::SetWidth(_rect, 50.0f);
    // Setting the width to 50 must leave the earlier height of 120 alone.
    EXPECT_EQ(_rect.SizeDelta(), Engine::Vector2(50.0f, 120.0f));
    UGUI::SetHeight(_rect, 80.0f);
    EXPECT_EQ(_rect.SizeDelta(), Engine::Vector2(50.0f, 80.0f));
    EXPECT_EQ(UGUI::GetSize(_rect), _rect.Rect());
}

TEST_F(UtilityUGUI, AlphaAndOrderAddTheirComponentOnlyOnce) {
    auto& group = UGUI::SetAlpha(_rect, 0.25f);
    // The same address shows that the second call reused the component instead of adding another.
    EXPECT_EQ(&UGUI::SetAlpha(_rect, 0.5f), &group);
    EXPECT_EQ(group.Alpha(), 0.5f);

    auto& canvas = UGUI::SetOrder(_rect, 7);
    EXPECT_EQ(&UGUI::SetOrder(_rect, 9), &canvas);
    // SetOrder also turns on the override, so the panel sorts by its own number.
    EXPECT_TRUE(canvas.OverrideSorting());
    EXPECT_EQ(canvas.EffectiveSortingOrder(), 9);
    // The search starts at the panel and includes it, so the parent's canvas is not counted.
    EXPECT_EQ(_panel.GetComponentsInChildren<Engine::Canvas>().size(), 1u);
    EXPECT_EQ(_panel.GetComponentsInChildren<Engine::CanvasGroup>().size(), 1u);
}

TEST_F(UtilityUGUI, TouchIsOnUIWhileSomethingIsSelected) {
    auto& events = _world.Service<Engine::EventSystem>();
    EXPECT_TRUE(UGUI::IsTouchNotOnUI());
    events.SetSelected(&_panel);
    EXPECT_FALSE(UGUI::IsTouchNotOnUI());
    events.SetSelected(nullptr);
    EXPECT_TRUE(UGUI::IsTouchNotOnUI());
}

TEST(UtilityUGUIWithoutWorld, TouchIsNotOnUIWithoutAnEventSystem) {
    EXPECT_TRUE(UGUI::IsTouchNotOnUI());
}

TEST(UtilityUGUIColor, ComponentsAreFractionsOf255) {
    // 51 / 255 is 0.2, and an omitted alpha counts as 255, which gives 1.
    EXPECT_EQ(UGUI::NewColor(255, 0, 51), (Engine::Color{1.0f, 0.0f, 0.2f, 1.0f}));
    EXPECT_EQ(UGUI::NewColor(0, 0, 0, 0), Engine::Color::Clear());
}

}  // namespace
