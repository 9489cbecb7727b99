/*
 * Checks the order of work inside a world's frame, how time advances, and the lifetime of the
 * world with its services. Most tests have components, listeners and callbacks append to a shared
 * journal, clear it after setup and compare the exact sequence that follows. Since destroying a
 * world still runs component callbacks, the journal has to be declared before the world that
 * writes to it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "lifecycle_recorder.h"
#include "platform/engine/application_events.h"
#include "platform/engine/main_thread_queue.h"
#include "platform/engine/recording_audio_backend.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/world.h"

namespace {

using Engine::FramePhase;
using Engine::World;
using testing::ElementsAre;

class PhaseRecorder final : public Engine::FrameListener {
  public:
    explicit PhaseRecorder(std::vector<std::string>& journal) : _journal(&journal) {}
    void OnFrame(FramePhase phase) override {
        // Indexed by the numeric value of the phase, so this list has to keep the order and number
        // of the FramePhase enumerators.
        static constexpr const char* names[] = {"Input", "Routines", "Tweens", "PreRender"};
        _journal->push_back(names[static_cast<int>(phase)]);
    }

  private:
    std::vector<std::string>* _journal;
};

class FixedCounter final : public Engine::Component {
  public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

TEST(WorldFrameTest, OneFrameRunsItsPhasesInOrder) {
    std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
    World world;
    PhaseRecorder phases(journal);
    // Registered in reverse, so the expected order cannot come from the order of registration.
    for (FramePhase phase :
         {FramePhase::PreRender, FramePhase::Tweens, FramePhase::Routines, FramePhase::Input}) {
        world.AddFrameListener(phase, phases);
    }
    world.CreateObject("Thing").AddComponent<TestSupport::LifecycleRecorder>(journal, "c");
    world.MainThread().Post([&] { journal.push_back("MainThread"); });
    world.GetScheduler().NextFrame([&] { journal.push_back("Delayed"); });
    world.DeferStructuralChange([&] { journal.push_back("Structural"); });
    // Drops what creating the component has written, leaving just the entries of the frame.
    journal.clear();

    world.Tick(0.01f);

    EXPECT_THAT(journal, ElementsAre("MainThread", "Input", "c.Start", "c.Update", "Delayed", "Routines",
                                     "Tweens", "c.LateUpdate", "Structural", "PreRender"));
    // One call takes the listener out of its four phases. It has to happen before the end of the
    // test, where the recorder is destroyed ahead of the world that refers to it.
    world.RemoveFrameListener(phases);
    journal.clear();
    world.Tick(0.01f);
    // Start, the posted work and the deferred change were one-time entries, so the second frame
    // shows none of them.
    EXPECT_THAT(journal, ElementsAre("c.Update", "c.LateUpdate"));
}

TEST(WorldFrameTest, TimeScaleScalesGameTimeAndFixedStepsButNotWallTime) {
    struct Case {
        float timeScale;
        int expectedFixedSteps;
    };
    // One second at full speed makes 50 fixed steps, one per 0.02 s of game time. Half speed gives
    // 25 and a stopped clock none, though 60 frames run in each case.
    for (const Case& scenario : {Case{1.0f, 50}, Case{0.5f, 25}, Case{0.0f, 0}}) {
        World world;
        auto& counter = world.CreateObject("Physics").AddComponent<FixedCounter>();
        world.SetTimeScale(scenario.timeScale);
        world.AdvanceSeconds(1.0f);
        EXPECT_EQ(world.Time().frameCount, 60);
        EXPECT_NEAR(world.Time().unscaledTime, 1.0, 1e-4);
        EXPECT_NEAR(world.Time().time, scenario.timeScale, 1e-4);
        EXPECT_FLOAT_EQ(world.Time().deltaTime, scenario.timeScale / 60.0f);
        EXPECT_EQ(counter.steps, scenario.expectedFixedSteps) << "time scale " << scenario.timeScale;
    }
}

TEST(WorldFrameTest, AdvanceSecondsRunsWholeFramesUntilTheTimeHasPassed) {
    World world;
    world.AdvanceSeconds(0.07f);
    // 0.07 s is 4.2 frames of 1/60 s, so a fifth frame is needed to cover it. The next 0.5 s adds
    // 30 more.
    EXPECT_EQ(world.Time().frameCount, 5);
    world.AdvanceSeconds(0.5f);
    EXPECT_EQ(world.Time().frameCount, 35);
}

TEST(WorldFrameTest, WorldIsCurrentAndOwnsTheGlobalRandomSourceWhileItLives) {
    // Holds only if no earlier test in the same process has left a world alive.
    EXPECT_FALSE(World::HasCurrent());
    {
        World world({.randomSeed = 7u});
        EXPECT_EQ(&World::Current(), &world);
        EXPECT_EQ(&Engine::RandomSource::Global(), &world.Random());
        world.Random().Script({0.5});
        // The scripted draw of 0.5 lands in the middle of 0 to 10, which shows that the global
        // source is the world's own.
        EXPECT_EQ(Engine::RandomSource::Global().Range(0, 10), 5);
    }
    EXPECT_FALSE(World::HasCurrent());
    EXPECT_FALSE(Engine::RandomSource::Global().HasScriptedDraws());
}

// The world constructs services itself and passes them just a World, so they reach the journal
// through this pointer. It has to be set before the first service is created and stay valid until
// the world is gone.
std::vector<std::string>* serviceJournal = nullptr;

// The number makes each instantiation a separate type, and services are looked up by type.
template <int N>
class NumberedService final : public Engine::WorldService {
  public:
    explicit NumberedService(World& /*world*/) { serviceJournal->push_back("create " + std::to_string(N)); }
    ~NumberedService() override { serviceJournal->push_back("destroy " + std::to_string(N)); }
};

TEST(WorldFrameTest, ServicesAreCreatedOnceAndDestroyedInReverseAfterTheObjects) {
    std::vector<std::string> journal;
    serviceJournal = &journal;
    {
        World world;
        world.CreateObject("Thing").AddComponent<TestSupport::LifecycleRecorder>(journal, "c");
        // Looking for a service must not create it, unlike Service(), which creates it on first
        // use.
        EXPECT_EQ(world.FindService<NumberedService<1>>(), nullptr);
        auto& first = world.Service<NumberedService<1>>();
        world.Service<NumberedService<2>>();
        EXPECT_EQ(&world.Service<NumberedService<1>>(), &first);
        EXPECT_EQ(world.FindService<NumberedService<1>>(), &first);
        journal.clear();
    }
    // Cleared after the inner scope, because the destructors of the services still write through
    // it.
    serviceJournal = nullptr;
    EXPECT_THAT(journal, ElementsAre("c.OnDisable", "c.OnDestroy", "destroy 2", "destroy 1"));
}

TEST(WorldFrameTest, PauseAndQuitReachEveryComponentThenTheSubscribers) {
    auto audio = std::make_unique<Engine::RecordingAudioBackend>();
    // Taken before the pointer is moved into the world. The move hands over ownership but leaves
    // the object where it is, so the reference stays valid while the world lives.
    Engine::RecordingAudioBackend& recording = *audio;
    std::vector<std::string> journal;  // outlives the world, whose teardown still writes to it
    World world({.audio = std::move(audio)});
    world.CreateObject("Active").AddComponent<TestSupport::LifecycleRecorder>(journal, "a");
    auto& hidden = world.CreateObject("Hidden");
    // Deactivated before the component is added. Pause and quit must reach it anyway, unlike calls
    // that depend on an object being active.
    hidden.SetActive(false);
    hidden.AddComponent<TestSupport::LifecycleRecorder>(journal, "h");
    const Engine::Subscription onPause = world.Events().OnPause(
        [&](bool paused) { journal.push_back(paused ? "service.Pause" : "service.Resume"); });
    const Engine::Subscription onQuit = world.Events().OnQuit([&] { journal.push_back("service.Quit"); });
    journal.clear();

    world.SetApplicationPaused(true);
    // Repeating the current pause state, or quitting a second time, must not notify anyone again;
    // the journal below has one entry per receiver for each change.
    world.SetApplicationPaused(true);
    EXPECT_TRUE(recording.Paused());
    world.SetApplicationPaused(false);
    world.Quit();
    world.Quit();

    EXPECT_TRUE(world.QuitRequested());
    EXPECT_THAT(journal, ElementsAre("a.Pause", "h.Pause", "service.Pause", "a.Resume", "h.Resume",
                                     "service.Resume", "a.Quit", "h.Quit", "service.Quit"));
}

}  // namespace
