/*
 * Checks the framework's link to the engine: a loader object that passes on frame and lifecycle
 * events, start-up log lines, and a coroutine runner for delays and for work handed over by other
 * threads. Tests that need the engine create their own world and drive its clock by hand, so
 * events, delays and queued actions happen only when the test advances time or changes the
 * application state.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "framework/bootstrap/coroutine_manager.h"
#include "framework/bootstrap/framework_event.h"
#include "framework/bootstrap/game_loader.h"
#include "framework/bootstrap/gi.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "support/log_capture.h"

namespace OrventFramework {
namespace {

TEST(FrameworkBootstrapTest, LoaderForwardsFrameAndLifecycleEvents) {
    Engine::World world;
    std::vector<std::string> seen;
    auto update = FrameworkEvent::MonoUpdate.Subscribe([&] { seen.push_back("update"); });
    auto late = FrameworkEvent::MonoLateUpdate.Subscribe([&] { seen.push_back("late"); });
    auto pause = FrameworkEvent::MonoApplicationPause.Subscribe(
        [&](bool p) { seen.push_back(p ? "pause" : "resume"); });
    auto quit = FrameworkEvent::MonoApplicationQuit.Subscribe([&] { seen.push_back("quit"); });
    // Fixed steps are counted apart from the sequence because one frame can hold several: the 0.1
    // second tick below gives five, one for every 0.02 seconds.
    int fixedSteps = 0;
    auto fixed = FrameworkEvent::MonoFixedUpdate.Subscribe([&] { ++fixedSteps; });

    GameLoader& loader = GameLoader::FindOrCreate(world);
    EXPECT_EQ(&GameLoader::FindOrCreate(world), &loader);
    EXPECT_TRUE(loader.IsInitialised());
    EXPECT_TRUE(loader.GetGameObject().SurvivesSceneLoad());

    world.Tick(0.1f);
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    world.Quit();
    EXPECT_EQ(seen, (std::vector<std::string>{"update", "late", "pause", "resume", "quit"}));
    EXPECT_EQ(fixedSteps, 5);
}

TEST(FrameworkBootstrapTest, StartUpLinesAreWrittenOncePerProcess) {
    TestSupport::LogCapture log;
    GI::Initialise();
    GI::Initialise();
    // The count may be zero, since an earlier test in the same process can already have written
    // the lines. The last check then still requires start and completion to come in pairs.
    EXPECT_LE(log.Count("OVFM.OVFramework Init Start Version: 1.0.7"), 1);
    EXPECT_LE(log.Count("OVFM.OVFramework Init Completed"), 1);
    EXPECT_EQ(log.Count("OVFM.OVFramework Init Start Version"), log.Count("OVFM.OVFramework Init Completed"));
}

TEST(FrameworkBootstrapTest, RunnerIsCreatedOnceAndDelaysOnGameTime) {
    Engine::World world;
    TestSupport::LogCapture log;
    CoroutineManager& runner = GI::GCoroutine();
    EXPECT_EQ(&CoroutineManager::Instance(), &runner);
    EXPECT_EQ(log.Count("OVFM.CoroutineManager init"), 1);
    EXPECT_EQ(runner.GetRunObject().GetGameObject().Name(), "GCoroutineMono");

    int calls = 0;
    runner.Delay(0.5f, [&] { ++calls; });
    // Adding 10 makes a stopped delay that still ran easy to tell apart: the total would be 11
    // instead of 1.
    const Engine::RoutineHandle stopped = runner.Delay(0.5f, [&] { calls += 10; });
    runner.Stop(stopped);
    // Stopping an empty handle must be harmless and leave the first delay running.
    runner.Stop(Engine::RoutineHandle());
    world.AdvanceSeconds(0.45f);
    EXPECT_EQ(calls, 0);
    world.AdvanceSeconds(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST(FrameworkBootstrapTest, ActionsFromAWorkerThreadRunOnTheMainThread) {
    Engine::World world;
    CoroutineManager& runner = CoroutineManager::Instance();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> order;
    std::thread worker([&] {
        runner.ExecuteOnMainThread([&] {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            order.push_back("from worker");
            runner.ExecuteOnMainThread([&] { order.push_back("queued while draining"); });
        });
    });
    // Joining before the tick means the worker and the main thread never touch the list at the
    // same time.
    worker.join();
    EXPECT_TRUE(order.empty());
    // A single tick has to run both actions, so one queued while the queue is being drained does
    // not wait for the next frame.
    world.Tick(1.0f / 60.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"from worker", "queued while draining"}));
}

}  // namespace
}  // namespace OrventFramework
