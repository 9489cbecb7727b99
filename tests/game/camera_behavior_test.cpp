/*
 * Checks how the board camera is sized and placed for a level, with the whole screen to itself and
 * inside an area left by a HUD. Each test sets the screen, builds a Rig in the world and then
 * calls the static Init, which works on the camera and particle systems handed to the Rig's
 * component. Results are read back through the camera's own projection or its transform, so
 * placement is judged by where things show on screen.
 */
#include "game/camera_behavior.h"

#include <gtest/gtest.h>

#include "game/board_frame.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace {

using Varnex::BoardFrame;
using Varnex::CameraBehavior;

// Holds references to objects the world owns, so the world has to be declared before the Rig and
// outlive it.
struct Rig {
    explicit Rig(Engine::World& world)
        : object(world.CreateObject("BoardCamera")),
          camera(object.AddComponent<Engine::Camera>()),
          left(world.CreateObject("LeftConfetti").AddComponent<Engine::ParticleSystem>()),
          right(world.CreateObject("RightConfetti").AddComponent<Engine::ParticleSystem>()) {
        object.AddComponent<CameraBehavior>(camera, &left, &right);
    }

    // Where the board's centre (x = HalfWidth, z = orthographic size + 0.5) shows on the screen.
    Engine::Vector3 BoardCentreOnScreen() const {
        // In a HUD area off the screen's centre this point differs from the camera's own position,
        // because the camera is shifted to bring the board into the area.
        return camera.WorldToScreenPoint(
            {CameraBehavior::HalfWidth(), 0.0f, camera.OrthographicSize() + 0.5f});
    }

    // Must stay declared before camera: members are initialised in declaration order, and camera
    // is added to this object.
    Engine::GameObject& object;
    Engine::Camera& camera;
    Engine::ParticleSystem& left;
    Engine::ParticleSystem& right;
};

// Without a HUD the board has the whole screen: N = 5 gives the odd size 6 and 7 visible cells.
TEST(CameraBehaviorTest, WithTheWholeScreenShowsTheLevelAndItsMarginAcrossTheWidth) {
    Engine::World world;
    world.SetScreen({1080, 2160, 160.0f});
    Rig rig(world);

    CameraBehavior::Init(6);
    EXPECT_FLOAT_EQ(CameraBehavior::HalfWidth(), 3.5f);
    EXPECT_FLOAT_EQ(CameraBehavior::ItemInSlotScale(), 0.7f);
    // Half the width over the aspect ratio: 3.5 / (1080 / 2160) = 7, so seven cells span the
    // screen's width.
    EXPECT_NEAR(rig.camera.OrthographicSize(), 7.0f, 1e-4f);
    const Engine::Vector3 position = rig.object.GetTransform().Position();
    EXPECT_NEAR(position.x, 3.5f, 1e-5f);
    EXPECT_NEAR(position.y, CameraBehavior::Height, 1e-5f);
    EXPECT_NEAR(position.z, 7.5f, 1e-4f);
    // The emitters stand at the view's left and right edges, 3.5 - 3.5 = 0 and 3.5 + 3.5 = 7.
    EXPECT_NEAR(rig.left.GetTransform().Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rig.right.GetTransform().Position().x, 7.0f, 1e-4f);
    EXPECT_NEAR(rig.right.GetTransform().LocalScale().y, 3.5f, 1e-4f);

    CameraBehavior::ExplodeConfetti();
    EXPECT_TRUE(rig.left.IsPlaying());
    EXPECT_TRUE(rig.right.IsPlaying());
}

struct FrameCase {
    Engine::ScreenInfo screen;
    Engine::Rect area;
    int levelSize;
};

class CameraFrameTest : public testing::TestWithParam<FrameCase> {};

// A wide area (the board fits its height), a tall one (its width) and one off the screen's centre.
INSTANTIATE_TEST_SUITE_P(Areas, CameraFrameTest,
                         testing::Values(FrameCase{{1536, 2048, 160.0f}, {0.0f, 780.0f, 1536.0f, 1000.0f}, 9},
                                         FrameCase{{540, 960, 160.0f}, {0.0f, 275.0f, 540.0f, 590.0f}, 8},
                                         FrameCase{
                                             {1920, 1080, 160.0f}, {656.0f, 310.0f, 607.0f, 600.0f}, 10}));

TEST_P(CameraFrameTest, CentresTheBoardInTheAreaAndKeepsItsMarginInside) {
    const FrameCase& frame = GetParam();
    Engine::World world;
    world.SetScreen(frame.screen);
    // Set before Init, the only call here that lays out the view. The lambda keeps a reference to
    // the test parameter, which lives as long as the test.
    world.Service<BoardFrame>().SetSource([&frame] { return BoardFrame::Layout{frame.area, 80.0f}; });
    Rig rig(world);

    CameraBehavior::Init(frame.levelSize);
    const Engine::Vector3 centre = rig.BoardCentreOnScreen();
    EXPECT_NEAR(centre.x, frame.area.Center().x, 0.5f);
    EXPECT_NEAR(centre.y, frame.area.Center().y, 0.5f);
    // The level and its one cell of margin fill the area's narrower side exactly.
    const float pixelsPerCell = rig.camera.WorldToScreenPoint({1.0f, 0.0f, 0.0f}).x -
                                rig.camera.WorldToScreenPoint({0.0f, 0.0f, 0.0f}).x;
    // Size 9 in the 1536 by 1000 area makes 10 cells over 1000 pixels, 100 pixels each.
    const float boardPixels = pixelsPerCell * static_cast<float>(frame.levelSize + 1);
    EXPECT_NEAR(boardPixels, std::min(frame.area.width, frame.area.height), 0.5f);
    // A bar item must span the layout's 80 pixels whatever the board's zoom: at 100 pixels per
    // cell the scale is 0.8.
    EXPECT_NEAR(CameraBehavior::ItemInSlotScale() * pixelsPerCell, 80.0f, 0.01f);
    // The emitter follows the area's edge, not the board's: in the 1536 pixel wide area the board
    // starts at 268, the emitter at 0.
    EXPECT_NEAR(rig.camera.WorldToScreenPoint(rig.left.GetTransform().Position()).x, frame.area.x, 0.5f);
}

}  // namespace
