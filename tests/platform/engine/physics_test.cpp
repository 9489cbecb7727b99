/*
 * Checks raycasts against box colliders: which box is hit first, which are skipped, and whether a
 * cast sees changes made since the previous one. The fixture owns a world and its physics service;
 * tests add boxes on one layer, change them through transforms, objects or colliders, and cast
 * again, mostly without a tick in between. Fixed cases have edges worked out by hand, while the
 * last test compares many random casts with a plain search over the boxes.
 */
#include "platform/engine/physics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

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
// Starts at height 10 on the y axis, so the distance to a top face is 10 minus its height. An
// unscaled box centred at 5 has its top at 5.5 and is met after 4.5.
const Ray kDown{{0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};

class PhysicsTest : public testing::Test {
  protected:
    // The box keeps the collider's default size of one unit per side, which the distances in these
    // tests build on. The returned reference lets a test reach both the collider and its object.
    BoxCollider& AddBox(const std::string& name, const Vector3& position, int layer = kTileLayer) {
        GameObject& object = world.CreateObject(name);
        object.SetLayer(layer);
        object.GetTransform().SetPosition(position);
        return object.AddComponent<BoxCollider>();
    }
    // A miss gives null, so tests that go straight on to the name count on a hit.
    const GameObject* HitObject(const Ray& ray, float maxDistance = 20.0f, int mask = kTileMask) {
        RaycastHit hit;
        return physics.Raycast(ray, maxDistance, mask, hit) ? &hit.collider->GetGameObject() : nullptr;
    }

    World world;
    // Declared after the world because members are initialised in order and this one is fetched
    // from it.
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

// The boxes are stacked so that those to be skipped lie above the one expected: without the
// filters the ray would meet heights 6, 5, 4 and 3 before Bottom at 1.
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
    // An empty mask selects no layer, so nothing can be hit.
    EXPECT_EQ(HitObject(kDown, 20.0f, 0), nullptr);
    // Bottom and OtherLayer remain. A layer outside the mask hides a collider from a cast but does
    // not remove it from the count, unlike being inactive, disabled or destroyed.
    EXPECT_EQ(physics.ColliderCount(), 2);
}

TEST_F(PhysicsTest, RespectsMaxDistanceAndIgnoresTheBoxTheRayStartsIn) {
    AddBox("Tile", {0.0f, 5.0f, 0.0f});
    // The top face is 4.5 away, so a limit of 4.4 falls just short and 4.6 just reaches it.
    EXPECT_EQ(HitObject(kDown, 4.4f), nullptr);
    EXPECT_NE(HitObject(kDown, 4.6f), nullptr);
    // Height 5.2 lies inside the box, which spans 4.5 to 5.5; the face on the way out does not
    // count as a hit.
    EXPECT_EQ(HitObject({{0.0f, 5.2f, 0.0f}, {0.0f, -1.0f, 0.0f}}), nullptr);
    EXPECT_EQ(HitObject({{0.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}}), nullptr);  // pointing away
}

// One box and one ray. The scale and turn go on the collider's own object and parentScale on the
// object above it, so both levels of the hierarchy have a part in the result.
struct OrientedCase {
    const char* name;
    Vector3 euler;
    Vector3 scale;
    float parentScale;
    Vector3 rayStart;
    Vector3 rayDirection;
    bool hits;
};

// GoogleTest finds this by argument lookup and shows the case's name in failure messages instead
// of the bytes of the struct.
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
    // Directions such as {1, -0.1, 0} are not of unit length, so they are normalised before the
    // cast.
    EXPECT_EQ(HitObject({c.rayStart, glm::normalize(c.rayDirection)}) != nullptr, c.hits);
}

const Vector3 kStraightDown{0.0f, -1.0f, 0.0f};

// The rays pass close to an edge. A width of 3 reaches 1.5, so 1.4 hits and 1.6 misses; turning it
// by 90 degrees moves that reach from x to z. Turned by 45 degrees, a unit box has corners at
// about 0.707; the point 0.5, 0.3 is outside since 0.5 + 0.3 exceeds that, though the box's
// axis-aligned bounds contain it. The slanted ray drops 0.45 before x = -0.5: from 0.9 it arrives
// at 0.45, under the top at 0.5, but from 1.1 it passes above.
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

// Changes the collider's place in every way the test knows, casting after each step, so that a
// result kept from an earlier cast would show up as a wrong hit or miss.
TEST_F(PhysicsTest, EveryCastSeesWhatMovedSinceTheLastOne) {
    GameObject& tile = world.CreateObject("Tile");
    GameObject& shape = world.CreateObject("Collider", &tile.GetTransform());
    shape.SetLayer(kTileLayer);
    BoxCollider& box = shape.AddComponent<BoxCollider>();
    tile.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    ASSERT_NE(HitObject(kDown), nullptr);

    // Moves of the object above the collider, within one frame and without a tick.
    tile.GetTransform().SetPosition({3.0f, 5.0f, 0.0f});
    EXPECT_EQ(HitObject(kDown), nullptr);
    // Seven times as large, the box at x = 3 spans -0.5 to 6.5 and so covers the ray at x = 0
    // again.
    tile.GetTransform().SetLocalScale(Vector3(7.0f));
    EXPECT_NE(HitObject(kDown), nullptr);
    tile.GetTransform().SetLocalScale(Vector3(1.0f));
    // The centre offset of -3 cancels the object's x of 3, which puts the box back under the ray.
    box.SetCenter({-3.0f, 0.0f, 0.0f});
    EXPECT_NE(HitObject(kDown), nullptr);
    box.SetSize(Vector3(0.1f));
    EXPECT_EQ(HitObject({{-2.9f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}}), nullptr);

    // A new parent far away takes the collider with it, and so does every move of that parent.
    GameObject& far = world.CreateObject("Far");
    far.GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
    // With false the local position is kept, so the collider lands at 100 + 3 - 3 = 100.
    tile.GetTransform().SetParent(&far.GetTransform(), false);
    EXPECT_EQ(HitObject(kDown), nullptr);
    EXPECT_NE(HitObject({{100.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}}), nullptr);
    far.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    EXPECT_NE(HitObject(kDown), nullptr);

    // A layer change counts from the next cast, like a collider added after a cast.
    shape.SetLayer(3);
    EXPECT_EQ(HitObject(kDown), nullptr);
    AddBox("Cover", {0.0f, 6.0f, 0.0f});
    EXPECT_EQ(HitObject(kDown)->Name(), "Cover");
}

TEST_F(PhysicsTest, SquashedBoxIsMissedUntilItIsRestored) {
    BoxCollider& box = AddBox("Tile", {0.0f, 5.0f, 0.0f});
    // Scaled to zero the box has no volume, and its transform cannot be inverted; the cast has to
    // treat that as a miss and recover once the scale is back.
    box.GetTransform().SetLocalScale(Vector3(0.0f));
    EXPECT_EQ(HitObject(kDown), nullptr);
    box.GetTransform().SetLocalScale(Vector3(1.0f));
    EXPECT_NE(HitObject(kDown), nullptr);
}

TEST_F(PhysicsTest, CollidersThatComeAndGoBetweenCastsStayWhereTheyAre) {
    BoxCollider& lower = AddBox("Lower", {0.0f, 4.0f, 0.0f});
    BoxCollider& upper = AddBox("Upper", {0.0f, 5.0f, 0.0f});
    AddBox("Aside", {5.0f, 5.0f, 0.0f});
    // Enough comings and goings without a cast that the notes of who moved are tidied meanwhile.
    for (int i = 0; i < 500; ++i) {
        GameObject& toggled = (i % 2 == 0 ? lower : upper).GetGameObject();
        // Each of the two boxes is toggled 250 times, an even number, so both end up active as
        // they began.
        toggled.SetActive(!toggled.ActiveSelf());
        upper.GetTransform().SetPosition({0.0f, 5.0f + static_cast<float>(i % 3), 0.0f});
    }
    EXPECT_EQ(physics.ColliderCount(), 3);
    // The last pass, i = 499, leaves Upper at 5 + 499 % 3 = 6, still above Lower at 4.
    EXPECT_EQ(HitObject(kDown)->Name(), "Upper");
    upper.GetGameObject().SetActive(false);
    EXPECT_EQ(HitObject(kDown)->Name(), "Lower");
    // Aside was never touched in the loop, so it must have kept its place while the others were
    // tidied.
    EXPECT_EQ(HitObject({{5.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}})->Name(), "Aside");
}

// The nearest hit among axis-aligned boxes, worked out by testing every box.
struct ReferenceBox {
    Vector3 centre;
    Vector3 size;
    const GameObject* object;
};

// Intersects the spans of ray distance in which the ray is between the box's two faces on each
// axis; the box is hit if a common span remains. It knows no rotation or scale, so it fits only
// boxes that have neither. Returns null when nothing is hit within maxDistance.
const GameObject* NearestByHand(const std::vector<ReferenceBox>& boxes, const Ray& ray, float maxDistance) {
    const GameObject* nearest = nullptr;
    float best = maxDistance;
    for (const ReferenceBox& box : boxes) {
        float near = 0.0f;
        // Starting from the best distance so far drops boxes that lie wholly behind the nearest
        // one found.
        float far = best;
        bool inside = true;
        bool entered = false;
        for (int axis = 0; axis < 3; ++axis) {
            const float low = box.centre[axis] - box.size[axis] / 2;
            const float high = box.centre[axis] + box.size[axis] / 2;
            const float t0 = (low - ray.origin[axis]) / ray.direction[axis];
            const float t1 = (high - ray.origin[axis]) / ray.direction[axis];
            // The smaller of the two distances is the entry whichever way the ray points: going
            // down from 10 to a box from 4.5 to 5.5 gives 5.5 and 4.5, so it enters at 4.5.
            near = std::max(near, std::min(t0, t1));
            // A ray that starts inside a box has no entry ahead of it on any axis. Such a box is
            // left out, as the physics service does.
            entered = entered || std::min(t0, t1) > 0.0f;
            far = std::min(far, std::max(t0, t1));
            inside = inside && near <= far;
        }
        if (inside && entered && near < best) {
            best = near;
            nearest = box.object;
        }
    }
    return nearest;
}

TEST_F(PhysicsTest, CastsAgreeWithTestingEveryBoxWhileBoxesComeGoAndMove) {
    // Drawn from the world's own generator, which makes the layout and the rays follow its seed.
    Engine::RandomSource& random = world.Random();
    const auto anywhere = [&random] {
        return Vector3(random.Range(0.0f, 30.0f), random.Range(0.0f, 10.0f), random.Range(0.0f, 30.0f));
    };
    std::vector<BoxCollider*> colliders;
    for (int i = 0; i < 400; ++i) {
        BoxCollider& box = AddBox("Box " + std::to_string(i), anywhere());
        box.SetSize({random.Range(0.2f, 3.0f), random.Range(0.2f, 3.0f), random.Range(0.2f, 3.0f)});
        colliders.push_back(&box);
    }
    for (int round = 0; round < 20; ++round) {
        // Some boxes drift a little, some jump across the board, some leave and come back.
        for (int i = 0; i < 40; ++i) {
            // The upper bound must be exclusive, since the number is used directly as an index
            // into 400 colliders.
            Engine::Transform& moved = colliders[random.Range(0, 400)]->GetTransform();
            moved.SetPosition(i % 2 == 0 ? moved.Position() + Vector3(0.05f) : anywhere());
            GameObject& toggled = colliders[random.Range(0, 400)]->GetGameObject();
            toggled.SetActive(!toggled.ActiveSelf());
        }
        // Rebuilt every round from the colliders that are active now, because positions and active
        // states have just changed. The objects are neither turned nor scaled, so position and
        // size describe them fully.
        std::vector<ReferenceBox> reference;
        for (const BoxCollider* box : colliders) {
            if (box->IsActiveAndEnabled()) {
                reference.push_back({box->GetTransform().Position(), box->Size(), &box->GetGameObject()});
            }
        }
        for (int cast = 0; cast < 50; ++cast) {
            // Height 15 is above the boxes, whose tops begin at 10 + 1.5 = 11.5 at most, so rays
            // come from outside. Origins reach 5 beyond the area, which lets some of them miss
            // everything.
            const Ray ray{
                {random.Range(-5.0f, 35.0f), 15.0f, random.Range(-5.0f, 35.0f)},
                glm::normalize(Vector3(random.Range(-0.5f, 0.5f), -1.0f, random.Range(-0.5f, 0.5f)))};
            ASSERT_EQ(HitObject(ray, 40.0f), NearestByHand(reference, ray, 40.0f))
                << "round " << round << ", cast " << cast;
        }
    }
}

}  // namespace
