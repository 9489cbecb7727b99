/*
 * Tests coroutines that run on a component and are resumed by the world as frames advance.
 * StartRoutine runs the body up to its first wait, and each later step happens inside
 * AdvanceFrames or AdvanceSeconds once the awaited frame, time or condition has come. The tests
 * write to a shared journal to prove the order of steps, and a counter of live locals shows
 * whether a finished or stopped coroutine's frame was really destroyed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/routine_runner.h"
#include "platform/engine/world.h"
#include "support/log_capture.h"

namespace {

using Engine::NextFrame;
using Engine::Routine;
using Engine::WaitSeconds;
using Engine::WaitSecondsRealtime;
using Engine::WaitUntil;
using Engine::World;
using testing::ElementsAre;

class Host final : public Engine::Component {};

// Counts the frames a routine's locals are alive, to see that a stopped routine is really gone.
struct AliveGuard {
    explicit AliveGuard(int& counter) : _counter(&counter) { ++*_counter; }
    ~AliveGuard() { --*_counter; }
    // A copy would lower the counter a second time without having raised it, so copying is ruled
    // out.
    AliveGuard(const AliveGuard&) = delete;
    AliveGuard& operator=(const AliveGuard&) = delete;
    int* _counter;
};

// Both parameters are references kept in the coroutine frame, so the journal and the counter must
// outlive the routine. The guard is a local of that frame: it is released when the body finishes,
// or when the frame is destroyed while suspended at a wait.
Routine Steps(std::vector<std::string>& journal, int& alive) {
    AliveGuard guard(alive);
    journal.push_back("begin");
    co_await WaitSeconds(0.07f);
    journal.push_back("after seconds");
    co_await NextFrame();
    journal.push_back("after frame");
}

class RoutineTest : public testing::Test {
  public:
    World world;
    Engine::GameObject& object = world.CreateObject("Host");
    Host& host = object.AddComponent<Host>();
    std::vector<std::string> journal;
    int alive = 0;
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenFollowsGameTime) {
    const Engine::RoutineHandle handle = host.StartRoutine(Steps(journal, alive));
    EXPECT_THAT(journal, ElementsAre("begin"));

    // At 60 frames a second, four frames make about 0.067 s, just short of the 0.07 s wait, and
    // the fifth reaches about 0.083 s. NextFrame then costs one more frame.
    world.AdvanceFrames(4);
    EXPECT_THAT(journal, ElementsAre("begin"));
    world.AdvanceFrames(1);
    EXPECT_THAT(journal, ElementsAre("begin", "after seconds"));
    EXPECT_TRUE(handle.IsRunning());
    world.AdvanceFrames(1);
    EXPECT_THAT(journal, ElementsAre("begin", "after seconds", "after frame"));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(world.Routines().RunningCount(), 0);
}

TEST_F(RoutineTest, ScaledAndRealtimeWaitsFollowTheirClocks) {
    world.SetTimeScale(0.0f);
    // The lambda stays in a named variable because its coroutine reaches the captures through the
    // closure object, which must still exist at every resume. Passing a temporary lambda's routine
    // would leave them dangling.
    auto waits = [&]() -> Routine {
        co_await WaitSecondsRealtime(0.1f);
        journal.push_back("realtime");
        co_await WaitSeconds(0.1f);
        journal.push_back("scaled");
    };
    host.StartRoutine(waits());
    world.AdvanceSeconds(0.1f);
    EXPECT_THAT(journal, ElementsAre("realtime"));
    world.AdvanceSeconds(5.0f);
    EXPECT_THAT(journal, ElementsAre("realtime"));
    // With the scale at 0 the scaled wait made no progress during the 5 seconds. At scale 2, 0.05
    // s of real time is worth the full 0.1 s of game time.
    world.SetTimeScale(2.0f);
    world.AdvanceSeconds(0.05f);
    EXPECT_THAT(journal, ElementsAre("realtime", "scaled"));
}

TEST_F(RoutineTest, WaitUntilAndNestedRoutinesResumeInOrder) {
    bool ready = false;
    auto inner = [&]() -> Routine {
        journal.push_back("inner begin");
        co_await WaitUntil([&] { return ready; });
        journal.push_back("inner end");
    };
    auto outer = [&]() -> Routine {
        co_await inner();
        journal.push_back("outer after inner");
        co_await inner();
        journal.push_back("outer end");
    };
    const auto handle = host.StartRoutine(outer());
    world.AdvanceFrames(3);
    EXPECT_THAT(journal, ElementsAre("inner begin"));
    ready = true;
    // One frame carries the whole chain: the first inner ends, the outer goes on at once and the
    // second inner starts. That one still pauses at its WaitUntil although the condition is
    // already true, so its end comes a frame later.
    world.AdvanceFrames(1);
    EXPECT_THAT(journal, ElementsAre("inner begin", "inner end", "outer after inner", "inner begin"));
    world.AdvanceFrames(1);
    EXPECT_THAT(journal, ElementsAre("inner begin", "inner end", "outer after inner", "inner begin",
                                     "inner end", "outer end"));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, StoppingEndsTheRoutineAndFreesItsFrames) {
    struct Case {
        const char* name;
        std::function<void(RoutineTest&, const Engine::RoutineHandle&)> stop;
    };
    const Case cases[] = {
        {"by handle", [](RoutineTest&, const Engine::RoutineHandle& handle) { handle.Stop(); }},
        {"all of the host",
         [](RoutineTest& test, const Engine::RoutineHandle&) { test.host.StopAllRoutines(); }},
        {"host object deactivated",
         [](RoutineTest& test, const Engine::RoutineHandle&) { test.object.SetActive(false); }},
        {"parent deactivated",
         [](RoutineTest& test, const Engine::RoutineHandle&) {
             // The parent is switched off and on again before the next frame, so this also shows
             // that reactivation does not bring a stopped routine back.
             auto& parent = test.world.CreateObject("Parent");
             test.object.GetTransform().SetParent(&parent.GetTransform());
             parent.SetActive(false);
             parent.SetActive(true);
         }},
        {"host destroyed",
         [](RoutineTest& test, const Engine::RoutineHandle&) { test.world.Destroy(test.host); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        // Undoes the deactivation of an earlier case, because an inactive host refuses to start
        // routines.
        object.SetActive(true);
        // Steps runs inside an outer routine, so a stop has to free the inner frame too. The alive
        // counter sits in that inner frame and would stay at 1 otherwise.
        auto nested = [&]() -> Routine { co_await Steps(journal, alive); };
        const auto handle = host.StartRoutine(nested());
        world.AdvanceFrames(1);
        c.stop(*this, handle);
        // Ten frames are about 0.17 s, well beyond the 0.07 s wait, so a routine that had survived
        // the stop would have written more than "begin".
        world.AdvanceFrames(10);
        EXPECT_THAT(journal, ElementsAre("begin"));
        EXPECT_FALSE(handle.IsRunning());
        EXPECT_EQ(alive, 0);
    }
}

// Six frames are the same span the undisturbed routine needs, so disabling neither stops nor
// delays it. This differs from deactivating the object, which ends its routines.
TEST_F(RoutineTest, DisablingTheHostComponentKeepsItsRoutines) {
    const auto handle = host.StartRoutine(Steps(journal, alive));
    host.SetEnabled(false);
    world.AdvanceFrames(6);
    EXPECT_THAT(journal, ElementsAre("begin", "after seconds", "after frame"));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, RoutineStoppingItselfFinishesItsStepThenEnds) {
    Engine::RoutineHandle self;
    auto selfStopping = [&]() -> Routine {
        // This wait lets StartRoutine return and fill in the handle first. Without it, Stop would
        // be called on a handle that is still empty.
        co_await NextFrame();
        // Stopping from inside does not cut the running step short: the next journal line is still
        // written, and the routine ends at the following wait.
        self.Stop();
        journal.push_back("rest of step");
        co_await NextFrame();
        journal.push_back("never");
    };
    self = host.StartRoutine(selfStopping());
    world.AdvanceFrames(3);
    EXPECT_THAT(journal, ElementsAre("rest of step"));
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, InactiveHostRefusesAndAFailingRoutineEndsWithALogLine) {
    TestSupport::LogCapture log;
    object.SetActive(false);
    EXPECT_FALSE(host.StartRoutine(Steps(journal, alive)).IsRunning());
    EXPECT_TRUE(log.Contains("inactive"));
    EXPECT_EQ(alive, 0);
    // Stop on a handle that never belonged to a routine must do nothing.
    Engine::RoutineHandle().Stop();

    object.SetActive(true);
    auto failing = [&]() -> Routine {
        // Waiting first moves the throw into a later world frame, so the test covers an exception
        // raised while the world resumes the routine and not one inside StartRoutine.
        co_await NextFrame();
        throw std::runtime_error("boom");
    };
    const auto handle = host.StartRoutine(failing());
    world.AdvanceFrames(2);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(log.Count("boom"), 1);
}

}  // namespace
