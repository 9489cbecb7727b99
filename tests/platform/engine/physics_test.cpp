#include "platform/engine/physics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "platform/engine/box_collider.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace {

using Engine::BoxCollider;
using Engine::GameObject;
using Engine::Physics;
using Engine::Ray;
using Engine::RaycastHit;
using Engine::Vector3;
using Engine::World;

constexpr int kTileLayer = 8;
constexpr int kTileMask = 1 << kTileLayer;
const Ray kDown{{0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};

class PhysicsTest : public testing::Test {
  protected:
    BoxCollider& AddBox(const std::string& name, const Vector3& position, int layer = kTileLayer) {
        GameObject& object = world.CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<BoxCollider>();
    }
    const GameObject* HitObject(const Ray& ray, float maxDistance = 20.0f, int mask = kTileMask) {
        RaycastHit hit;
        return physics.Raycast(ray, maxDistance, mask, hit) ? &hit.collider->GetGameObject() : nullptr;
    }

    World world;
    Physics& physics = world.Service<Physics>();
};

TEST_F(PhysicsTest, HitsTheNearestBoxWithPointNormalAndDistance) {
    AddBox("Lower", {0.0f, 4.0f, 0.0f});
    BoxCollider& upper = AddBox("Upper", {0.0f, 5.0f, 0.0f});
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast(kDown, 20.0f, kTileMask, hit));
    EXPECT_EQ(hit.collider, &upper);
    EXPECT_FLOAT_EQ(hit.distance, 4.5f);
    EXPECT_NEAR(hit.point.y, 5.5f, 1e-5f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
}

TEST_F(PhysicsTest, SkipsOtherLayersInactiveDisabledAndDestroyedColliders) {
    AddBox("Bottom", {0.0f, 1.0f, 0.0f});
    AddBox("OtherLayer", {0.0f, 6.0f, 0.0f}, 5);
    AddBox("Inactive", {0.0f, 5.0f, 0.0f}).GetGameObject().SetActive(false);
    AddBox("Disabled", {0.0f, 4.0f, 0.0f}).SetEnabled(false);
    world.Destroy(AddBox("Destroyed", {0.0f, 3.0f, 0.0f}).GetGameObject());
    // Destruction, like every structural change, lands at the end of the frame.
    EXPECT_EQ(HitObject(kDown)->Name(), "Destroyed");
    world.Tick(1.0f / 60.0f);
    EXPECT_EQ(HitObject(kDown)->Name(), "Bottom");
    EXPECT_EQ(HitObject(kDown, 20.0f, 1 << 5)->Name(), "OtherLayer");
    EXPECT_EQ(HitObject(kDown, 20.0f, 0), nullptr);
    EXPECT_EQ(physics.ColliderCount(), 2);
}

TEST_F(PhysicsTest, RespectsMaxDistanceAndIgnoresTheBoxTheRayStartsIn) {
    AddBox("Tile", {0.0f, 5.0f, 0.0f});
    EXPECT_EQ(HitObject(kDown, 4.4f), nullptr);
    EXPECT_NE(HitObject(kDown, 4.6f), nullptr);
    EXPECT_EQ(HitObject({{0.0f, 5.2f, 0.0f}, {0.0f, -1.0f, 0.0f}}), nullptr);
    EXPECT_EQ(HitObject({{0.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}}), nullptr);  // pointing away
}

struct OrientedCase {
    const char* name;
    Vector3 euler;
    Vector3 scale;
    float parentScale;
    Vector3 rayStart;
    Vector3 rayDirection;
    bool hits;
};

void PrintTo(const OrientedCase& c, std::ostream* os) {
    *os << c.name;
}

class PhysicsOrientedTest : public PhysicsTest, public testing::WithParamInterface<OrientedCase> {};

TEST_P(PhysicsOrientedTest, RayMeetsTheTurnedAndScaledBox) {
    const OrientedCase& c = GetParam();
    GameObject& tile = world.CreateObject("Tile");
    GameObject& shape = world.CreateObject("Collider", &tile.GetTransform());
    tile.GetTransform().SetLocalScale(Vector3(c.parentScale));
    shape.SetLayer(kTileLayer);
    shape.GetTransform().SetLocalEulerAngles(c.euler);
    shape.GetTransform().SetLocalScale(c.scale);
    shape.AddComponent<BoxCollider>();
    EXPECT_EQ(HitObject({c.rayStart, glm::normalize(c.rayDirection)}) != nullptr, c.hits);
}

const Vector3 kStraightDown{0.0f, -1.0f, 0.0f};

INSTANTIATE_TEST_SUITE_P(
    Boxes, PhysicsOrientedTest,
    testing::Values(
        OrientedCase{"WideInside", {0, 0, 0}, {3, 1, 1}, 1, {1.4f, 10, 0}, kStraightDown, true},
        OrientedCase{"WideOutside", {0, 0, 0}, {3, 1, 1}, 1, {1.6f, 10, 0}, kStraightDown, false},
        OrientedCase{"WideTurnedMissesAlongX", {0, 90, 0}, {3, 1, 1}, 1, {1.4f, 10, 0}, kStraightDown, false},
        OrientedCase{"WideTurnedHitsAlongZ", {0, 90, 0}, {3, 1, 1}, 1, {0, 10, 1.4f}, kStraightDown, true},
        OrientedCase{"DiamondCornerInside", {0, 45, 0}, {1, 1, 1}, 1, {0.68f, 10, 0}, kStraightDown, true},
        OrientedCase{"DiamondEdgeOutside", {0, 45, 0}, {1, 1, 1}, 1, {0.5f, 10, 0.3f}, kStraightDown, false},
        OrientedCase{"ScaledParentInside", {0, 0, 0}, {1, 1, 1}, 2, {0.9f, 10, 0}, kStraightDown, true},
        OrientedCase{"ScaledParentOutside", {0, 0, 0}, {1, 1, 1}, 2, {1.1f, 10, 0}, kStraightDown, false},
        OrientedCase{"TippedTileSideways", {90, 0, 0}, {1, 1, 0.2f}, 1, {0, 10, 0.45f}, kStraightDown, true},
        OrientedCase{"SlantedRay", {0, 0, 0}, {1, 1, 1}, 1, {-5, 0.9f, 0}, {1, -0.1f, 0}, true},
        OrientedCase{"SlantedRayAbove", {0, 0, 0}, {1, 1, 1}, 1, {-5, 1.1f, 0}, {1, -0.1f, 0}, false}),
    [](const testing::TestParamInfo<OrientedCase>& param) { return std::string(param.param.name); });

TEST_F(PhysicsTest, MovesAreSeenFromTheNextFrameOrAfterSyncTransforms) {
    BoxCollider& box = AddBox("Tile", {0.0f, 5.0f, 0.0f});
    ASSERT_NE(HitObject(kDown), nullptr);
    box.GetTransform().SetPosition({3.0f, 5.0f, 0.0f});
    physics.SyncTransforms();
    EXPECT_EQ(HitObject(kDown), nullptr);
    box.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    world.Tick(1.0f / 60.0f);
    EXPECT_NE(HitObject(kDown), nullptr);
    // A collider added after the frame's first cast is seen at once.
    AddBox("Cover", {0.0f, 6.0f, 0.0f});
    EXPECT_EQ(HitObject(kDown)->Name(), "Cover");
}

}  // namespace
