#include "platform/engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/world.h"

namespace {

using Engine::PointerEvent;
using Engine::ScrollRect;
using Engine::Vector2;

// A 400 x 400 vertical scroll view in the middle of the screen over a 400 x 1000 list whose top
// starts at the view's top (vertical position 1).
class ScrollRectTest : public testing::Test {
  protected:
    ScrollRectTest() {
        world.SetScreen({1080, 1920, 160.0f});
        Engine::GameObject& canvas = world.CreateUIObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        canvas.AddComponent<Engine::GraphicRaycaster>();
        Engine::GameObject& view = world.CreateUIObject("ScrollView", &canvas.GetTransform());
        view.GetRectTransform()->SetSizeDelta({400.0f, 400.0f});
        view.AddComponent<Engine::Image>();
        scroll = &view.AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        Engine::GameObject& content = world.CreateUIObject("Content", &view.GetTransform());
        Engine::RectTransform& rect = *content.GetRectTransform();
        rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        rect.SetPivot({0.5f, 1.0f});
        rect.SetSizeDelta({400.0f, 1000.0f});
        scroll->SetContent(&rect);
        world.Tick(1.0f / 60.0f);
    }

    // Drags from the view's centre by `dy` pixels over a few frames and lets go.
    void Drag(float dy) {
        const Vector2 start(540.0f, 960.0f);
        world.GetInput().PushPointer({PointerEvent::Kind::Press, 0, start});
        world.Tick(1.0f / 60.0f);
        for (int step = 1; step <= 4; ++step) {
            world.GetInput().PushPointer(
                {PointerEvent::Kind::Move, 0, start + Vector2(0.0f, dy * step / 4.0f)});
            world.Tick(1.0f / 60.0f);
        }
        world.GetInput().PushPointer({PointerEvent::Kind::Release, 0, start + Vector2(0.0f, dy)});
        world.Tick(1.0f / 60.0f);
    }

    float ContentY() const { return scroll->Content()->AnchoredPosition().y; }

    Engine::World world;
    ScrollRect* scroll = nullptr;
};

// The content follows the pointer from where the press turned into a drag (the first move, 100
// pixels in), so it scrolls by the rest of the way.
TEST_F(ScrollRectTest, DraggingUpScrollsTheListFromWhereTheDragBegan) {
    scroll->SetInertia(false);
    Drag(400.0f);
    EXPECT_NEAR(ContentY(), 300.0f, 1.0f);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.5f, 0.01f);
}

TEST_F(ScrollRectTest, ElasticSpringsBackPastTheEnd) {
    Drag(-200.0f);
    EXPECT_LT(ContentY(), 0.0f) << "pulled past the top with resistance";
    EXPECT_GT(ContentY(), -200.0f);
    world.AdvanceSeconds(1.0f);
    EXPECT_NEAR(ContentY(), 0.0f, 0.5f);
}

TEST_F(ScrollRectTest, ClampedNeverLeavesTheEnds) {
    scroll->SetMovement(ScrollRect::MovementType::Clamped);
    Drag(-200.0f);
    EXPECT_NEAR(ContentY(), 0.0f, 1e-3f);
    Drag(2000.0f);
    world.AdvanceSeconds(1.0f);
    EXPECT_NEAR(ContentY(), 600.0f, 1e-3f);
}

TEST_F(ScrollRectTest, NormalizedPositionMovesTheContent) {
    scroll->SetNormalizedPosition({0.0f, 0.0f});
    EXPECT_NEAR(ContentY(), 600.0f, 1e-3f);
    scroll->SetNormalizedPosition({0.0f, 1.0f});
    EXPECT_NEAR(ContentY(), 0.0f, 1e-3f);
}

}  // namespace
