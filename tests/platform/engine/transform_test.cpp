/*
 * Tests rotation conversions and the transform hierarchy built on them. The first tests fix the
 * meaning of Euler angles in degrees: axis directions, order of application and the way back from
 * a quaternion. The hierarchy tests then use a parent and child in a world to check how position,
 * rotation and scale combine, what reparenting preserves, when kept matrices and watchers notice a
 * change, and how children are ordered and found.
 */
#include <gtest/gtest.h>

#include "platform/engine/world.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(TransformTest, EulerAnglesApplyZThenXThenY) {
    struct Case {
        Vector3 euler;
        Vector3 input;
        Vector3 expected;
    };
    // The first three rows pin the turning direction of each axis by itself: Y takes forward to
    // right, X takes forward to down and Z takes right to up. The last two combine axes and so pin
    // the order.
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},
        // Y after X: up goes forward by X, then right by Y. The other order would leave it forward.
        {{90, 90, 0}, {0, 1, 0}, {1, 0, 0}},
        // X after Z: right goes up by Z, then forward by X.
        {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Engine::QuaternionFromEuler(c.euler) * c.input, c.expected);
    }
}

TEST(TransformTest, EulerFromQuaternionGivesAnglesInZeroTo360) {
    struct Case {
        Vector3 euler;
        Vector3 expected;
    };
    // Inputs outside the range come back wrapped: -10 becomes 350, 370 becomes 10 and -90 becomes
    // 270. The X angles stay within 90 degrees of level, where a rotation has just one set of
    // wrapped angles, so comparing the numbers directly is valid.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},     {{-10, 370, -90}, {350, 10, 270}},   {{30, 45, 60}, {30, 45, 60}},
        {{0, 180, 0}, {0, 180, 0}}, {{-45, -135, 200}, {315, 225, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        ExpectNear(Engine::EulerFromQuaternion(Engine::QuaternionFromEuler(c.euler)), c.expected, 1e-2f);
    }
}

TEST(TransformTest, EulerFromQuaternionStraightUpKeepsTheRotation) {
    // With X at 90 or -90, Y and Z turn about the same line, so many angle triples describe one
    // rotation. The test therefore compares what the rotations do to the three axes and not the
    // angles themselves.
    for (const Vector3 euler : {Vector3(90, 30, 20), Vector3(-90, 10, 70)}) {
        const Quaternion rotation = Engine::QuaternionFromEuler(euler);
        const Vector3 back = Engine::EulerFromQuaternion(rotation);
        for (const Vector3 probe : {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)}) {
            ExpectNear(Engine::QuaternionFromEuler(back) * probe, rotation * probe, 1e-3f);
        }
    }
}

class TransformHierarchyTest : public testing::Test {
  protected:
    Engine::World world;
    Engine::Transform& parent = world.CreateObject("Parent").GetTransform();
    Engine::Transform& child = world.CreateObject("Child", &parent).GetTransform();
};

TEST_F(TransformHierarchyTest, WorldValuesComposeThroughTheParent) {
    parent.SetLocalPosition({1, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale(Vector3(2.0f));
    child.SetLocalPosition({1, 0, 0});
    child.SetLocalEulerAngles({0, 90, 0});

    // The child's local (1, 0, 0) is doubled to (2, 0, 0) by the parent's scale, turned to (0, 0,
    // -2) by its 90 degrees about Y and then shifted by the parent's position, giving (1, 0, -2).
    ExpectNear(child.Position(), {1, 0, -2});
    ExpectNear(child.EulerAngles(), {0, 180, 0}, 1e-2f);
    ExpectNear(child.LossyScale(), Vector3(2.0f));
    ExpectNear(child.InverseTransformPoint(child.TransformPoint({3, -1, 5})), {3, -1, 5});

    child.SetPosition({5, 5, 5});
    ExpectNear(child.Position(), {5, 5, 5});
    // World 45 under a parent turned by 90 needs a local turn of -45, which reads back as 315.
    child.SetEulerAngles({0, 45, 0});
    ExpectNear(child.LocalEulerAngles(), {0, 315, 0}, 1e-2f);
}

TEST_F(TransformHierarchyTest, SetParentKeepsWorldValuesOrLocalValues) {
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalScale(Vector3(2.0f));
    Engine::Transform& other = world.CreateObject("Other").GetTransform();
    other.SetLocalPosition({3, 4, 5});

    // By default the world values are kept, so the local ones are recomputed: x is (3 - 10) / 2 =
    // -3.5, y is 4 / 2 and z is 5 / 2. The local scale becomes 0.5 to cancel the parent's 2.
    other.SetParent(&parent);
    ExpectNear(other.Position(), {3, 4, 5});
    ExpectNear(other.LossyScale(), Vector3(1.0f));

    // Passing false keeps the local values instead. Detaching and attaching again this way leaves
    // them as they were, so under the same parent the world position is (3, 4, 5) once more.
    other.SetParent(nullptr, false);
    other.SetParent(&parent, false);
    ExpectNear(other.LocalPosition(), {-3.5f, 2, 2.5f});
    ExpectNear(other.Position(), {3, 4, 5});
}

// World matrices are kept between reads: every change above a transform, read or not since, and
// every reparenting must still show in it.
TEST_F(TransformHierarchyTest, KeptWorldMatricesFollowEveryChangeAbove) {
    Engine::Transform& grandchild = world.CreateObject("Grandchild", &child).GetTransform();
    Engine::Transform& other = world.CreateObject("Other").GetTransform();
    other.SetLocalPosition({0, 0, 7});
    // Reads the position in two ways, from the translation column of the matrix and through
    // Position(). The reads also leave the grandchild's matrix up to date, so the next change has
    // something to invalidate.
    const auto expectAt = [&](const Vector3& expected, const char* after) {
        SCOPED_TRACE(after);
        ExpectNear(Vector3(grandchild.LocalToWorldMatrix()[3]), expected);
        ExpectNear(grandchild.Position(), expected);
    };
    grandchild.SetLocalPosition({1, 0, 0});
    expectAt({1, 0, 0}, "first read");
    parent.SetLocalPosition({10, 0, 0});
    expectAt({11, 0, 0}, "the grandparent moved");
    child.SetLocalScale(Vector3(3.0f));
    (void)child.LocalToWorldMatrix();  // the middle one read again, the grandchild not
    // The middle matrix is current and the one below it is not, so the change has to get through
    // this mixed state. The offset 1 times the scale 3 is turned from +x to -z, which gives (10,
    // 0, -3).
    parent.SetLocalEulerAngles({0, 90, 0});
    expectAt({10, 0, -3}, "the grandparent turned after only the middle one was read");
    // Local values are kept, so the grandchild sits at the new parent's (0, 0, 7) plus its offset
    // of 1 scaled by 3. The doubling of the new parent further down makes that offset 6.
    child.SetParent(&other, false);
    expectAt({3, 0, 7}, "the middle one moved under another parent");
    other.SetLocalScale(Vector3(2.0f));
    expectAt({6, 0, 7}, "the new parent grew");
}

TEST_F(TransformHierarchyTest, WatchersHearEveryKindOfMoveButNotASameValue) {
    struct Counter final : Engine::TransformWatcher {
        int heard = 0;
        void OnTransformChanged() override { ++heard; }
    } counter;
    child.AddWatcher(counter);
    // Three changes, three notifications: the child's own rotation, a move of its parent and the
    // child's own scale. Setting the last two again to equal values must not notify.
    child.SetLocalEulerAngles({0, 30, 0});
    parent.SetLocalPosition({1, 2, 3});
    child.SetLocalScale(Vector3(2.0f));
    EXPECT_EQ(counter.heard, 3);
    child.SetLocalScale(Vector3(2.0f));
    parent.SetLocalPosition({1, 2, 3});
    EXPECT_EQ(counter.heard, 3);
    // The counter is a local that dies before the fixture's world, so it has to be taken off the
    // child first. Otherwise the child would keep a dangling watcher.
    child.RemoveWatcher(counter);
}

TEST_F(TransformHierarchyTest, ReparentingUnderAnInactiveParentDeactivates) {
    Engine::GameObject& hidden = world.CreateObject("Hidden");
    hidden.SetActive(false);
    child.SetParent(&hidden.GetTransform());
    // Activity in the hierarchy depends on the parents, while the object's own flag is untouched.
    // That is why moving it out again is enough to make it active.
    EXPECT_FALSE(child.GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(child.GetGameObject().ActiveSelf());
    child.SetParent(nullptr);
    EXPECT_TRUE(child.GetGameObject().ActiveInHierarchy());
}

TEST_F(TransformHierarchyTest, SiblingOrderAndPathLookUp) {
    Engine::Transform& second = world.CreateObject("Second", &parent).GetTransform();
    Engine::Transform& third = world.CreateObject("Third", &parent).GetTransform();
    world.CreateObject("Leaf", &second);

    // The children begin as child, second, third. This makes them third, child, second, and
    // SetAsLastSibling restores the first order. Moving second to index 0 then gives second,
    // child, third.
    third.SetAsFirstSibling();
    EXPECT_EQ(parent.GetChild(0), &third);
    EXPECT_EQ(child.SiblingIndex(), 1);
    third.SetAsLastSibling();
    EXPECT_EQ(third.SiblingIndex(), 2);
    second.SetSiblingIndex(0);
    EXPECT_EQ(parent.GetChild(0), &second);
    EXPECT_EQ(parent.GetChild(1), &child);

    EXPECT_EQ(parent.Find("Second/Leaf")->GetGameObject().Name(), "Leaf");
    EXPECT_EQ(parent.GetGameObject().FindChild("Third"), &third.GetGameObject());
    // A path is followed one level at a time from the direct children, so "Leaf" is not found
    // although it exists under Second. The empty path and a trailing slash also give null.
    for (const char* missing : {"", "Leaf", "Second/", "Second/Nope", "Nope/Leaf"}) {
        EXPECT_EQ(parent.Find(missing), nullptr) << missing;
    }
}

}  // namespace
