/*
 * Exercises class-level instances that live and die with a component in a world. Adding a
 * component makes it reachable through Instance(), and destroying it followed by a tick frees the
 * place for a successor. One test class takes the place just by being added, so a second object
 * aborts the process. The other claims it in Awake and records whether it succeeded.
 */
#include "platform/engine/registered_instance.h"

#include <gtest/gtest.h>

#include "platform/engine/world.h"

namespace {

class GameController final : public Engine::Component, public Engine::RegisteredInstance<GameController> {};

// A persistent player that a later scene may bring again: the spare steps aside.
class MusicPlayer final : public Engine::Component, public Engine::RegisteredInstance<MusicPlayer> {
  public:
    // ClaimLater leaves the place untaken at construction, so a second MusicPlayer can be built
    // without the abort that a second GameController meets.
    MusicPlayer() : RegisteredInstance(ClaimLater{}) {}
    bool claimed = false;

  protected:
    void Awake() override { claimed = ClaimInstance(); }
};

TEST(RegisteredInstanceTest, InstanceLivesExactlyAsLongAsItsComponent) {
    Engine::World world;
    // The registry is counted relative to this starting value, so instances held elsewhere in the
    // process do not upset the test.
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

// Checked in every build, Release included: a missing or second instance names its type and aborts.
TEST(RegisteredInstanceDeathTest, SecondInstanceAndMissingInstanceStopTheProcess) {
    EXPECT_DEATH(GameController::Instance(), "GameController: class-level instance used while none exists");
    Engine::World world;
    auto& object = world.CreateObject("Game");
    object.AddComponent<GameController>();
    // A death test runs its statement in a child process, so the world in the parent process keeps
    // its single controller.
    EXPECT_DEATH(object.AddComponent<GameController>(),
                 "GameController: a second class-level instance was created");
}

TEST(RegisteredInstanceTest, AClaimingClassKeepsItsFirstObjectAndASpareStepsAside) {
    Engine::World world;
    auto& first = world.CreateObject("First").AddComponent<MusicPlayer>();
    auto& spare = world.CreateObject("Spare").AddComponent<MusicPlayer>();
    EXPECT_TRUE(first.claimed);
    EXPECT_FALSE(spare.claimed);
    EXPECT_EQ(&MusicPlayer::Instance(), &first);

    // The spare is still alive here but does not inherit the place: after the first player is gone
    // there is no instance until a new object claims it in its own Awake.
    world.Destroy(first.GetGameObject());
    world.Tick(0.01f);
    EXPECT_FALSE(MusicPlayer::HasInstance());
    auto& next = world.CreateObject("Next").AddComponent<MusicPlayer>();
    EXPECT_EQ(&MusicPlayer::Instance(), &next);
}

}  // namespace
