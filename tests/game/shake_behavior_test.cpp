/*
 * Checks that a shaken tile stands 0.025 units from its rest point halfway through, and is back on
 * exactly that point 1.05 seconds after the shake began.
 */
#include "game/shake_behavior.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace {

TEST(ShakeBehaviorTest, JittersForASecondThenStandsExactlyWhereItWas) {
    Engine::World world;
    Engine::GameObject& tile = world.CreateObject("Tile");
    const Engine::Vector3 rest{1.25f, 5.0f, 3.5f};
    tile.GetTransform().SetPosition(rest);
    auto& shake = tile.AddComponent<Varnex::ShakeBehavior>();

    shake.Shake();
    world.AdvanceSeconds(0.5f);
    EXPECT_TRUE(shake.IsShaking());
    EXPECT_NEAR(glm::distance(tile.GetTransform().Position(), rest), 0.025f, 1e-4f);

    world.AdvanceSeconds(0.55f);
    EXPECT_FALSE(shake.IsShaking());
    // Compared exactly, not within a tolerance, so any leftover offset fails.
    EXPECT_EQ(tile.GetTransform().Position(), rest);
}

}  // namespace
