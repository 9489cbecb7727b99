/*
 * Sends pointer presses and releases at screen points and checks which tiles they bring into the
 * bar: the nearest one, a partly covered one, or none at all. The fixture lays a receiver over the
 * HUD canvas, builds the level and keeps one pointer to the tile of each layer. TapAt runs the
 * world through both events, so a test can read the bar and the click sound right after it.
 */
#include "game/ui_touch_handler.h"

#include <gtest/gtest.h>

#include "board_fixture.h"
#include "game/level_controller.h"
#include "game/matchable_object_behavior.h"
#include "game/slots_controller.h"
#include "game/tile_template.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"

namespace TestGame {
namespace {

using Varnex::LevelController;
using Varnex::MatchableObjectBehavior;
using Varnex::SlotsController;

// Taps go the way a finger's do: a press on the screen, routed by the HUD canvas to the receiver
// stretched over the board, cast from the board camera into the tiles. Layer 0 holds one tile over
// the middle of a 2 x 2 layer 1 whose cell (1, 1) shows three quarters; layer 2's tile lies hidden.
class UITouchHandlerTest : public BoardFixture {
  protected:
    UITouchHandlerTest() : BoardFixture(1) {
        const auto& level = AddLevel(1, {{"#"}, {"..", ".#"}, {"#"}});
        Start();
        Engine::GameObject& hud = world.CreateUIObject("HUD");
        hud.AddComponent<Engine::Canvas>();
        hud.AddComponent<Engine::GraphicRaycaster>();
        Engine::GameObject& receiver = world.CreateUIObject("Board", &hud.GetTransform());
        receiver.GetRectTransform()->StretchToParent();
        // The image is invisible, yet it is what the press has to hit for the handler to be
        // called.
        receiver.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
        receiver.AddComponent<Varnex::UITouchHandler>();
        Build(level);
        for (MatchableObjectBehavior* tile : LevelController::MatchableObjects()) {
            // Each layer's map has a single #, so none of the three pointers is set twice.
            MatchableObjectBehavior*& slot = tile->LayerId() == 0   ? top
                                             : tile->LayerId() == 1 ? exposed
                                                                    : hidden;
            slot = tile;
        }
    }

    // Projects the point through the board camera to get the pointer position. Press and release
    // are each followed by a tick, so the world handles them in separate frames.
    void TapAt(const Engine::Vector3& worldPoint) {
        const Engine::Vector3 screen = camera->WorldToScreenPoint(worldPoint);
        world.GetInput().PushPointer({Engine::PointerEvent::Kind::Press, 0, {screen.x, screen.y}});
        world.Tick(Step);
        world.GetInput().PushPointer({Engine::PointerEvent::Kind::Release, 0, {screen.x, screen.y}});
        world.Tick(Step);
    }

    MatchableObjectBehavior* top = nullptr;
    MatchableObjectBehavior* exposed = nullptr;
    MatchableObjectBehavior* hidden = nullptr;
};

TEST_F(UITouchHandlerTest, TapTakesTheNearestTileUnderTheFingerWithAClick) {
    TapAt(top->GetTransform().Position());
    // The whole bar is compared, so taking a tile from below as well would fail.
    EXPECT_EQ(SlotsController::ObjectsInSlots(), (std::vector<MatchableObjectBehavior*>{top}));
    EXPECT_EQ(Audio().PlayCount("itemClick"), 1);
}

TEST_F(UITouchHandlerTest, TapOnTheExposedPartOfACoveredTileTakesIt) {
    ASSERT_FALSE(exposed->IsActive());
    // The offset leads away from the quarter under the top tile. The tile is taken although it is
    // not active.
    TapAt(exposed->GetTransform().Position() + Engine::Vector3(0.3f, 0.0f, 0.3f));
    EXPECT_EQ(SlotsController::ObjectsInSlots(), (std::vector<MatchableObjectBehavior*>{exposed}));
}

TEST_F(UITouchHandlerTest, TapOnNothingOrOnOtherLayersDoesNothing) {
    TapAt({-5.0f, 0.0f, -5.0f});
    // This is the engine's object layer, not the board layer that LayerId gives. With all three
    // models moved, the same tap that takes the top tile in the first test finds none.
    top->GetGameObject().FindChild(Varnex::TileTemplate::ModelName)->SetLayer(0);
    exposed->GetGameObject().FindChild(Varnex::TileTemplate::ModelName)->SetLayer(0);
    hidden->GetGameObject().FindChild(Varnex::TileTemplate::ModelName)->SetLayer(0);
    TapAt(top->GetTransform().Position());
    EXPECT_TRUE(SlotsController::IsEmpty());
    EXPECT_EQ(Audio().PlayCount("itemClick"), 0);
}

}  // namespace
}  // namespace TestGame
