#include "platform/engine/registered_instance.h"

#include <gtest/gtest.h>

#include "platform/engine/world.h"

namespace {

class GameController final : public Engine::Component, public Engine::RegisteredInstance<GameController> {};

TEST(RegisteredInstanceTest, InstanceLivesExactlyAsLongAsItsComponent) {
    Engine::World world;
    const int before = Engine::InstanceRegistry::LiveCount();
    auto& object = world.CreateObject("Game");
    auto& controller = object.AddComponent<GameController>();
    EXPECT_EQ(&GameController::Instance(), &controller);
    EXPECT_EQ(Engine::InstanceRegistry::LiveCount(), before + 1);
    EXPECT_NE(Engine::InstanceRegistry::LiveNames().find("GameController"), std::string::npos);

    world.Destroy(object);
    world.Tick(0.01f);
    EXPECT_FALSE(GameController::HasInstance());
    EXPECT_EQ(Engine::InstanceRegistry::LiveCount(), before);
}

TEST(RegisteredInstanceTest, SecondInstanceAndMissingInstanceFailLoudly) {
#ifdef NDEBUG
    GTEST_SKIP() << "these programming errors are assertions";
#endif
    EXPECT_DEATH(GameController::Instance(), "none exists");
    Engine::World world;
    auto& object = world.CreateObject("Game");
    object.AddComponent<GameController>();
    EXPECT_DEATH(object.AddComponent<GameController>(), "second class-level instance");
}

}  // namespace
