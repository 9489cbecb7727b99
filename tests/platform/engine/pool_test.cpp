/*
 * Checks how a pool lends out objects and gets them back through the pool manager. Each test
 * registers a pool under the key Tile:0 with a factory that counts what it builds, then takes and
 * returns objects. A return is only noted at first and deactivates the object at the next world
 * tick, so tests tick the world before they look at the active state, or take again before the
 * tick to cancel the return.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/pool_manager.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "support/log_capture.h"

namespace {

using Engine::GameObject;
using Engine::ObjectPool;
using Engine::PoolManager;
using Engine::World;

class PoolTest : public testing::Test {
  protected:
    // The factory captures the fixture to count its calls, so the pool must not build anything
    // after the fixture is gone. The world is a member of the same fixture.
    ObjectPool& AddTiles(int initialSize, bool autoGrow, Engine::Transform* container = nullptr) {
        return pools.AddPool(
            "Tile:0",
            [this](World& w) -> GameObject& {
                ++built;
                return w.CreateObject("Tile");
            },
            initialSize, autoGrow, container);
    }

    World world;
    PoolManager& pools = world.Service<PoolManager>();
    int built = 0;
};

TEST_F(PoolTest, TakesFreeObjectsActivatedAndGrowsWhenAllAreLent) {
    ObjectPool& pool = AddTiles(2, true);
    EXPECT_EQ(built, 2);
    EXPECT_EQ(pool.CountInUse(), 0);

    GameObject* first = pools.Take("Tile:0");
    GameObject* second = pools.Take("Tile:0");
    GameObject* third = pools.Take("Tile:0");
    ASSERT_NE(third, nullptr);
    EXPECT_TRUE(first->ActiveSelf() && second->ActiveSelf() && third->ActiveSelf());
    EXPECT_NE(first, second);
    // Two objects were built up front, and the third Take found both lent and built one more.
    EXPECT_EQ(built, 3);
    EXPECT_EQ(pool.Count(), 3);
    EXPECT_EQ(pool.CountInUse(), 3);

    // Deactivating a lent object hands it back as well.
    second->SetActive(false);
    // The pool goes by the object's active state here, so no call to Return is needed.
    EXPECT_EQ(pools.Take("Tile:0"), second);
    EXPECT_EQ(built, 3);
}

TEST_F(PoolTest, PoolThatMayNotGrowAnswersNullWithOneLogLine) {
    AddTiles(1, false);
    ASSERT_NE(pools.Take("Tile:0"), nullptr);
    // Starts after the successful Take, so just the refused one can add to the count.
    TestSupport::LogCapture log;
    EXPECT_EQ(pools.Take("Tile:0"), nullptr);
    EXPECT_EQ(log.Count("Tile:0"), 1);
    EXPECT_EQ(built, 1);
}

TEST_F(PoolTest, ReturnsWaitForTheFramesStructuralPoint) {
    ObjectPool& pool = AddTiles(3, true);
    GameObject* a = pool.Take();
    GameObject* b = pool.Take();
    pools.Return(*a);
    EXPECT_TRUE(a->ActiveSelf());
    // The object counts as free from the moment of the return, although it stays active until the
    // tick.
    EXPECT_EQ(pool.CountInUse(), 1);
    world.Tick(1.0f / 60.0f);
    EXPECT_FALSE(a->ActiveSelf());

    pools.ReturnAll("Tile:0");
    world.Tick(1.0f / 60.0f);
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(pool.CountInUse(), 0);
}

TEST_F(PoolTest, TakingAnObjectOnItsWayBackCancelsItsReturn) {
    ObjectPool& pool = AddTiles(1, true);
    GameObject* tile = pool.Take();
    pool.ReturnAll();
    // Cleared and rebuilt in one frame: the same object is lent again rather than a new one built.
    EXPECT_EQ(pool.Take(), tile);
    world.Tick(1.0f / 60.0f);
    EXPECT_TRUE(tile->ActiveSelf());
    EXPECT_EQ(built, 1);
}

TEST_F(PoolTest, DestroyedObjectsDropOutAndAreReplaced) {
    ObjectPool& pool = AddTiles(2, false);
    GameObject* lost = pool.Take();
    world.Destroy(*lost);
    world.Tick(1.0f / 60.0f);
    EXPECT_EQ(pool.Count(), 1);
    ASSERT_NE(pool.Take(), nullptr);
    ASSERT_NE(pool.Take(), nullptr);
    // A pool that may not grow still fills up to its initial size: the second Take builds a
    // replacement for the destroyed object, the third ever built. After that both are lent and the
    // next Take gives null.
    EXPECT_EQ(built, 3);
    TestSupport::LogCapture log;
    EXPECT_EQ(pool.Take(), nullptr);
}

TEST_F(PoolTest, ObjectsLiveUnderTheContainer) {
    GameObject& container = world.CreateObject("Pools");
    AddTiles(2, true, &container.GetTransform());
    EXPECT_EQ(container.GetTransform().ChildCount(), 2);
    // Being lent does not move the object out of the container.
    EXPECT_EQ(&pools.Take("Tile:0")->GetTransform().Parent()->GetGameObject(), &container);
}

TEST_F(PoolTest, UnknownPoolsAndStrangersAreLoggedAndLeftAlone) {
    AddTiles(1, true);
    GameObject& stranger = world.CreateObject("Stranger");
    TestSupport::LogCapture log;
    EXPECT_EQ(pools.Take("Missing"), nullptr);
    pools.ReturnAll("Missing");
    pools.Return(stranger);
    world.Tick(1.0f / 60.0f);
    EXPECT_TRUE(stranger.ActiveSelf());
    // One line from Take and one from ReturnAll.
    EXPECT_EQ(log.Count("Missing"), 2);
    EXPECT_EQ(log.Count("Stranger"), 1);
}

}  // namespace
