#include "game/camera_behavior.h"

#include <gtest/gtest.h>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace {

using Varnex::CameraBehavior;

struct LayoutCase {
    Engine::ScreenInfo screen;
    int levelSize;
    float halfWidth;
    float itemInSlotScale;
    float orthographicSize;
};

class CameraBehaviorTest : public testing::TestWithParam<LayoutCase> {};

// N = 5 gives the odd size 6: a phone shows 7 cells, a tablet 11.
INSTANTIATE_TEST_SUITE_P(Screens, CameraBehaviorTest,
                         testing::Values(LayoutCase{{1080, 2160, 160.0f}, 6, 3.5f, 0.7f, 7.0f},
                                         LayoutCase{
                                             {1080, 1920, 160.0f}, 6, 3.5f, 0.7f, 3.5f * 1920.0f / 1080.0f},
                                         LayoutCase{{1536, 2048, 160.0f}, 6, 5.5f, 1.1f, 5.5f / 0.75f}));

TEST_P(CameraBehaviorTest, FitsTheWidestLayerWithItsMarginAndPlacesTheConfetti) {
    const LayoutCase& layout = GetParam();
    Engine::World world;
    world.SetScreen(layout.screen);
    Engine::GameObject& object = world.CreateObject("BoardCamera");
    auto& camera = object.AddComponent<Engine::Camera>();
    auto& left = world.CreateObject("LeftConfetti").AddComponent<Engine::ParticleSystem>();
    auto& right = world.CreateObject("RightConfetti").AddComponent<Engine::ParticleSystem>();
    object.AddComponent<CameraBehavior>(camera, &left, &right);

    CameraBehavior::Init(layout.levelSize);
    const float o = layout.orthographicSize;
    EXPECT_FLOAT_EQ(CameraBehavior::HalfWidth(), layout.halfWidth);
    EXPECT_FLOAT_EQ(CameraBehavior::ItemInSlotScale(), layout.itemInSlotScale);
    EXPECT_NEAR(camera.OrthographicSize(), o, 1e-4f);
    const Engine::Vector3 position = object.GetTransform().Position();
    EXPECT_NEAR(position.x, layout.halfWidth, 1e-5f);
    EXPECT_NEAR(position.y, 10.0f, 1e-5f);
    EXPECT_NEAR(position.z, o, 1e-4f);
    EXPECT_NEAR(left.GetTransform().Position().z, o * 0.5f, 1e-4f);
    EXPECT_NEAR(right.GetTransform().Position().x, 2.0f * layout.halfWidth, 1e-4f);
    EXPECT_NEAR(right.GetTransform().LocalScale().y, o * 0.5f, 1e-4f);

    // The view covers x from 0 to twice the half width: its corners map onto the screen's.
    const Engine::Vector3 corner = camera.WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(corner.x, 0.0f, 0.5f);
    EXPECT_NEAR(corner.y, 0.0f, 0.5f);

    CameraBehavior::ExplodeConfetti();
    EXPECT_TRUE(left.IsPlaying());
    EXPECT_TRUE(right.IsPlaying());
}

}  // namespace
