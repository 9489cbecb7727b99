/*
 * Pins down when the world calls component hooks, and in what order, while components and objects
 * are enabled, disabled, created and destroyed. Recording components append to a shared journal;
 * each test changes the world, ticks it and compares the journal with the expected sequence.
 * Clearing the journal between steps keeps earlier hooks out of the next comparison. Some tests
 * make their changes from within an update, to check that the walk over components copes with
 * them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "lifecycle_recorder.h"
#include "platform/engine/world.h"

namespace {

using Engine::Component;
using Engine::GameObject;
using Engine::World;
using testing::ElementsAre;
using testing::IsEmpty;
using TestSupport::LifecycleRecorder;

// Runs a hook from inside the frame, to change the world while it iterates.
class OnUpdate final : public Component {
  public:
    // The action receives the component itself, so a lambda can reach the world and the owning
    // object without capturing either.
    explicit OnUpdate(std::function<void(OnUpdate&)> action) : _action(std::move(action)) {}
    void Update() override { _action(*this); }

  private:
    std::function<void(OnUpdate&)> _action;
};

// Overrides LateUpdate alone, so the world soon stops visiting its class for Update.
class LateOnly final : public Component {
  public:
    LateOnly(std::vector<std::string>& journal, std::string tag) : _journal(&journal), _tag(std::move(tag)) {}
    void LateUpdate() override { _journal->push_back(_tag + ".LateUpdate"); }

  private:
    // A pointer to the test's journal, which must outlive the component.
    std::vector<std::string>* _journal;
    std::string _tag;
};

class ComponentLifecycleTest : public testing::Test {
  protected:
    // Declared first: the world tears its objects down, writing here, when it goes.
    std::vector<std::string> journal;
    World world;
};

TEST_F(ComponentLifecycleTest, HooksRunInOrderThroughEnableDisableAndDestruction) {
    GameObject& object = world.CreateObject("Thing");
    auto& recorder = object.AddComponent<LifecycleRecorder>(journal, "a");
    // Awake and OnEnable run inside AddComponent, while Start waits for the first tick.
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable"));

    journal.clear();
    world.Tick(0.01f);
    EXPECT_THAT(journal, ElementsAre("a.Start", "a.Update", "a.LateUpdate"));

    journal.clear();
    recorder.SetEnabled(false);
    // This tick runs while the recorder is disabled and must leave no entry. Switching the
    // component and switching its object each add one OnDisable and OnEnable pair, and neither
    // brings a second Awake or Start.
    world.Tick(0.01f);
    recorder.SetEnabled(true);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("a.OnDisable", "a.OnEnable", "a.OnDisable", "a.OnEnable"));

    journal.clear();
    // The reference can be asked whether its target is alive, which the plain C++ reference cannot
    // once the component is gone.
    const auto ref = Engine::RefTo(recorder);
    world.Destroy(object);
    EXPECT_TRUE(ref.IsAlive()) << "destruction waits for the end of the frame";
    world.Tick(0.01f);
    // The doomed object still gets its full frame of updates, and OnDisable comes before OnDestroy
    // at the end of it.
    EXPECT_THAT(journal, ElementsAre("a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"));
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(world.Find("Thing"), nullptr);
}

TEST_F(ComponentLifecycleTest, InactiveObjectAwakesOnFirstActivationOfItsParent) {
    GameObject& parent = world.CreateObject("Parent");
    parent.SetActive(false);
    GameObject& child = world.CreateObject("Child", &parent.GetTransform());
    // The child is active itself, but its parent is not, so even Awake is held back and the tick
    // that follows records nothing.
    child.AddComponent<LifecycleRecorder>(journal, "c");
    world.Tick(0.01f);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_FALSE(child.ActiveInHierarchy());

    parent.SetActive(true);
    world.Tick(0.01f);
    // Awake and OnEnable come late here but keep their place before Start, and the first update
    // follows in the same frame.
    EXPECT_THAT(journal, ElementsAre("c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"));
}

TEST_F(ComponentLifecycleTest, NeverAwokenComponentGetsNoOnDestroy) {
    GameObject& object = world.CreateObject("Dormant");
    object.SetActive(false);
    object.AddComponent<LifecycleRecorder>(journal, "d");
    // Awake never ran on this object, so there is nothing for OnDestroy to undo and the journal
    // stays empty through the destruction.
    world.Destroy(object);
    world.Tick(0.01f);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(ComponentLifecycleTest, EveryStartRunsBeforeAnyUpdateOfTheFrame) {
    world.CreateObject("A").AddComponent<LifecycleRecorder>(journal, "a");
    world.CreateObject("B").AddComponent<LifecycleRecorder>(journal, "b");
    journal.clear();
    world.Tick(0.01f);
    // Each hook is run across all objects before the next one begins, so an Update can rely on
    // what another object's Start has set up.
    EXPECT_THAT(journal,
                ElementsAre("a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(ComponentLifecycleTest, ComponentDestroyingItsOwnObjectDuringUpdateIsSafe) {
    GameObject& doomed = world.CreateObject("Doomed");
    GameObject& child = world.CreateObject("Child", &doomed.GetTransform());
    auto& childRecorder = child.AddComponent<LifecycleRecorder>(journal, "child");
    // Added before the sibling recorder, so the destruction is requested while a later component
    // of the same object is still waiting for its Update.
    doomed.AddComponent<OnUpdate>([](OnUpdate& self) { self.GetWorld().Destroy(self.GetGameObject()); });
    doomed.AddComponent<LifecycleRecorder>(journal, "sibling");
    const auto childRef = Engine::RefTo(childRecorder);
    const auto objectRef = Engine::RefTo(doomed);
    world.CreateObject("Bystander").AddComponent<LifecycleRecorder>(journal, "bystander");
    journal.clear();

    world.Tick(0.01f);

    // A superset match, since the list leaves out other hooks of this frame, such as Start, and
    // puts no order on the ones named. The sibling's Update shows that the rest of the doomed
    // object still runs.
    EXPECT_THAT(journal, testing::IsSupersetOf(
                             {"sibling.Update", "bystander.Update", "child.OnDestroy", "sibling.OnDestroy"}));
    EXPECT_FALSE(objectRef.IsAlive());
    EXPECT_FALSE(childRef.IsAlive()) << "children go with their parent";
    // Only the bystander remains as a root, and the following tick shows it being updated as
    // usual.
    EXPECT_EQ(world.RootObjects().size(), 1u);
    journal.clear();
    world.Tick(0.01f);
    EXPECT_THAT(journal, ElementsAre("bystander.Update", "bystander.LateUpdate"));
}

TEST_F(ComponentLifecycleTest, ComponentsAddedOrRemovedAfterTheirClassDropsOutOfAHookAreHeardInOrder) {
    GameObject& first = world.CreateObject("First");
    first.AddComponent<LateOnly>(journal, "late");
    world.CreateObject("Second").AddComponent<LifecycleRecorder>(journal, "both");
    // Gives the world a few frames to stop visiting LateOnly for Update, so that the additions
    // below meet a class that has already dropped out.
    world.AdvanceFrames(3);
    journal.clear();
    world.Tick(0.01f);
    EXPECT_THAT(journal, ElementsAre("both.Update", "late.LateUpdate", "both.LateUpdate"));

    // Added to the first object after its class dropped out of Update: still heard, in its
    // object's place.
    auto& added = first.AddComponent<LateOnly>(journal, "added");
    world.CreateObject("Third").AddComponent<LateOnly>(journal, "third");
    // An extra tick lets the new components get through their first frame before the journal is
    // cleared and a steady frame is compared.
    world.Tick(0.01f);
    journal.clear();
    world.Tick(0.01f);
    // The order follows the objects, not the time of adding: "added" was created after "both" but
    // belongs to the first object, so it comes earlier.
    EXPECT_THAT(journal, ElementsAre("both.Update", "late.LateUpdate", "added.LateUpdate", "both.LateUpdate",
                                     "third.LateUpdate"));

    // Destroys just this component. Its first object and the "late" component on it keep their
    // place in the order.
    world.Destroy(added);
    world.Tick(0.01f);
    journal.clear();
    world.Tick(0.01f);
    EXPECT_THAT(journal,
                ElementsAre("both.Update", "late.LateUpdate", "both.LateUpdate", "third.LateUpdate"));
}

TEST_F(ComponentLifecycleTest, ObjectsCreatedDuringUpdateStartOnTheNextFrame) {
    int spawned = 0;
    world.CreateObject("Spawner").AddComponent<OnUpdate>([&](OnUpdate& self) {
        // True for the first call alone, so a single recorder is spawned on each object and later
        // frames leave the world unchanged.
        if (spawned++ < 1) {
            self.GetWorld().CreateObject("Spawned").AddComponent<LifecycleRecorder>(journal, "s");
            // Adding to our own object while the world walks its components.
            self.GetGameObject().AddComponent<LifecycleRecorder>(journal, "own");
        }
    });
    world.Tick(0.01f);
    // Awake and OnEnable run at once, inside the update, but the newcomers get no Start, Update or
    // LateUpdate in this frame.
    EXPECT_THAT(journal, ElementsAre("s.Awake", "s.OnEnable", "own.Awake", "own.OnEnable"));

    journal.clear();
    world.Tick(0.01f);
    // Start follows the order of creation, "s" before "own". The updates follow the order of
    // objects, and the spawner stands before the object it spawned.
    EXPECT_THAT(journal, ElementsAre("s.Start", "own.Start", "own.Update", "s.Update", "own.LateUpdate",
                                     "s.LateUpdate"));
}

}  // namespace
