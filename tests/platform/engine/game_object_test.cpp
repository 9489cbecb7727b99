/*
 * Covers finding objects by name, querying components through the hierarchy, destroying single
 * components and creating UI objects. Numbered marker components stand for the results, so a
 * query's content and order can be compared as a list of ids. The world is queried again after
 * each kind of change, which would expose a stale cached answer.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lifecycle_recorder.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/world.h"

namespace {

using Engine::GameObject;
using Engine::World;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

class Marker final : public Engine::Component {
  public:
    explicit Marker(int markerId) : id(markerId) {}
    int id;
};

class GameObjectTest : public testing::Test {
  protected:
    World world;
};

TEST_F(GameObjectTest, FindSkipsInactiveAndDoomedObjects) {
    GameObject& root = world.CreateObject("Root");
    GameObject& nested = world.CreateObject("Target", &root.GetTransform());
    EXPECT_EQ(world.Find("Target"), &nested);

    nested.SetActive(false);
    // Shares its name with the inactive object, so the lookup has to pass over the first match and
    // go on searching.
    GameObject& replacement = world.CreateObject("Target");
    EXPECT_EQ(world.Find("Target"), &replacement);
    world.Destroy(replacement);
    // No tick has run, so the replacement still exists; being marked for destruction is enough to
    // hide it from the search.
    EXPECT_EQ(world.Find("Target"), nullptr);
    EXPECT_EQ(root.FindChild("Target"), &nested) << "paths below an object also reach inactive children";
}

TEST_F(GameObjectTest, ComponentQueriesFollowTheHierarchy) {
    GameObject& root = world.CreateObject("Root");
    root.AddComponent<Marker>(1);
    GameObject& shown = world.CreateObject("Shown", &root.GetTransform());
    shown.AddComponent<Marker>(2);
    GameObject& hidden = world.CreateObject("Hidden", &root.GetTransform());
    hidden.AddComponent<Marker>(3);
    hidden.SetActive(false);
    // Marker 4 is a disabled component on an active object, and marker 3 an enabled one on an
    // inactive object, so the queries below can tell the two cases apart.
    shown.AddComponent<Marker>(4).SetEnabled(false);

    auto ids = [](const std::vector<Marker*>& markers) {
        std::vector<int> result;
        for (const Marker* marker : markers) {
            result.push_back(marker->id);
        }
        return result;
    };
    // The world-wide query leaves out both cases unless asked to include them.
    EXPECT_THAT(ids(world.FindComponents<Marker>()), UnorderedElementsAre(1, 2));
    EXPECT_THAT(ids(world.FindComponents<Marker>(true)), UnorderedElementsAre(1, 2, 3, 4));
    // The query on an object skips the inactive child but, unlike the one on the world, returns
    // the disabled marker 4.
    EXPECT_THAT(ids(root.GetComponentsInChildren<Marker>()), ElementsAre(1, 2, 4));
    // The search upwards starts at the object itself and finds marker 3 although the object is
    // inactive, while the search downwards two lines on gives nothing for the same object.
    EXPECT_EQ(hidden.GetComponentInParent<Marker>()->id, 3);
    EXPECT_EQ(shown.GetComponentInChildren<Marker>()->id, 2);
    EXPECT_EQ(hidden.GetComponentInChildren<Marker>(), nullptr);
}

// Answers are kept between changes of the hierarchy, so each kind of change must show in the
// next answer, in the hierarchy's order.
TEST_F(GameObjectTest, ComponentQueriesSeeEveryChangeOfTheHierarchy) {
    GameObject& first = world.CreateObject("First");
    GameObject& second = world.CreateObject("Second");
    Marker& one = first.AddComponent<Marker>(1);
    GameObject& child = world.CreateObject("Child", &second.GetTransform());
    child.AddComponent<Marker>(2);
    const auto ids = [this] {
        std::vector<int> result;
        for (const Marker* marker : world.FindComponents<Marker>()) {
            result.push_back(marker->id);
        }
        return result;
    };
    ASSERT_THAT(ids(), ElementsAre(1, 2));

    second.AddComponent<Marker>(3);
    // Marker 3 was added last but sits on the parent of marker 2, and an object's own components
    // come before those of its children.
    EXPECT_THAT(ids(), ElementsAre(1, 3, 2)) << "a component added";
    one.SetEnabled(false);
    EXPECT_THAT(ids(), ElementsAre(3, 2)) << "a component disabled";
    one.SetEnabled(true);
    // Marker 1 is enabled again first, so the single id left shows the effect of the deactivation
    // alone.
    second.SetActive(false);
    EXPECT_THAT(ids(), ElementsAre(1)) << "an object deactivated, with its children";
    // The child was never inactive itself, so under an active parent its marker counts again
    // without any call on the child.
    child.GetTransform().SetParent(&first.GetTransform());
    EXPECT_THAT(ids(), ElementsAre(1, 2)) << "a child moved out from under it";
    second.SetActive(true);
    child.GetTransform().SetParent(&second.GetTransform());
    child.GetTransform().SetAsFirstSibling();
    EXPECT_THAT(ids(), ElementsAre(1, 3, 2));
    GameObject& sibling = world.CreateObject("Sibling", &second.GetTransform());
    sibling.AddComponent<Marker>(4);
    // Created after the child holding marker 2, the sibling would otherwise come last; the move
    // puts 4 before 2.
    sibling.GetTransform().SetAsFirstSibling();
    EXPECT_THAT(ids(), ElementsAre(1, 3, 4, 2)) << "an object made and moved first among its siblings";
    world.Destroy(one);
    world.Destroy(child);
    // Destruction is carried out in the tick. The child is destroyed, but its parent with marker 3
    // and its sibling with marker 4 remain.
    world.Tick(1.0f / 60.0f);
    EXPECT_THAT(ids(), ElementsAre(3, 4)) << "a component and an object destroyed";
}

TEST_F(GameObjectTest, DestroyingOneComponentKeepsTheObject) {
    // Local to the test, so it goes before the fixture's world does. The tick below ends the
    // recorder while the journal it writes to still exists.
    std::vector<std::string> journal;
    GameObject& object = world.CreateObject("Holder");
    auto& doomed = object.AddComponent<TestSupport::LifecycleRecorder>(journal, "d");
    object.AddComponent<Marker>(7);
    const auto ref = Engine::RefTo(doomed);
    world.Destroy(doomed);
    // Asking twice is deliberate: the component must be destroyed once, with a single OnDestroy.
    world.Destroy(doomed);
    world.Tick(0.01f);

    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(object.Components().size(), 1u);
    EXPECT_EQ(object.GetComponent<Marker>()->id, 7);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "d.OnDestroy"), 1);
}

TEST_F(GameObjectTest, UIObjectsGetARectTransform) {
    GameObject& canvas = world.CreateUIObject("Canvas");
    GameObject& plain = world.CreateObject("Plain", &canvas.GetTransform());
    EXPECT_NE(canvas.GetRectTransform(), nullptr);
    // A plain object gets no rect transform even beneath a UI parent; the kind is settled by the
    // call that creates it.
    EXPECT_EQ(plain.GetRectTransform(), nullptr);
    // The plain object has a parent and so is not among the roots.
    EXPECT_EQ(world.RootObjects(), std::vector<GameObject*>{&canvas});
}

}  // namespace
