/*
 * Drives timers with hand-picked frame lengths and checks when their callbacks run and what their
 * counters say. A timer is a component on a host object, or on the coroutine runner when no host
 * is given, so it advances with the world's ticks and ends with its object. The shared callback
 * counts triggers, which the tests compare with the timer's own count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/bootstrap/coroutine_manager.h"
#include "framework/services/timer_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "support/log_capture.h"

namespace OrventFramework {
namespace {

class TimerTest : public testing::Test {
  protected:
    Engine::World _world;
    int _triggers = 0;
    TimerObject::Callback _count = [this](TimerObject&) { ++_triggers; };
};

TEST_F(TimerTest, ALongFrameTriggersOnceAndCarriesTheRemainder) {
    Engine::GameObject& host = _world.CreateObject("Host");
    Engine::Ref<TimerObject> timer = TimerManager::Instance().Start(_count, 1.0f, &host);
    ASSERT_TRUE(timer);
    _world.Tick(2.5f);
    EXPECT_EQ(_triggers, 1);
    EXPECT_FLOAT_EQ(timer->CurTime(), 1.5f);
    _world.Tick(0.1f);
    EXPECT_EQ(_triggers, 2);
    EXPECT_EQ(timer->TriggerCount(), 2);
    EXPECT_NEAR(timer->CurTime(), 0.6f, 1e-5f);
    EXPECT_NEAR(timer->AllTime(), 2.6f, 1e-5f);
}

TEST_F(TimerTest, WithoutAHostTheRunnerIsCreatedAndUsed) {
    TestSupport::LogCapture log;
    Engine::Ref<TimerObject> timer =
        TimerManager::Instance().Start(_count, 0.5f, nullptr, std::string("tag"));
    ASSERT_TRUE(timer);
    EXPECT_EQ(log.Count("OVFM.TimerManager.init"), 1);
    EXPECT_EQ(log.Count("OVFM.CoroutineManager init"), 1);
    EXPECT_EQ(&timer->GetGameObject(), &CoroutineManager::Instance().GetRunObject().GetGameObject());
    EXPECT_EQ(std::any_cast<std::string>(timer->Custom), "tag");
    EXPECT_TRUE(timer->IsRunning());
    EXPECT_FLOAT_EQ(timer->DurationTime(), 0.5f);
}

TEST_F(TimerTest, WithTheRunnerObjectGoneThereIsNoTimer) {
    // Asking for the runner creates it, and destroying its object then leaves the manager without
    // a host. A new one is not made, so both ways of starting return an empty reference.
    _world.Destroy(CoroutineManager::Instance().GetRunObject().GetGameObject());
    _world.Tick(0.0f);
    TestSupport::LogCapture log;
    EXPECT_FALSE(TimerManager::Instance().Start(_count, 1.0f));
    EXPECT_FALSE(TimerManager::Instance().ImmediateStart(_count, 1.0f));
    EXPECT_EQ(log.Count("OVFM.TimerManager.Create.fail runObject not exit"), 2);
    EXPECT_EQ(_triggers, 0);
}

TEST_F(TimerTest, ControlsPauseRestartAndKill) {
    // The immediate variant runs the callback during the call and counts it as the first trigger.
    Engine::Ref<TimerObject> timer = TimerManager::Instance().ImmediateStart(_count, 1.0f);
    EXPECT_EQ(_triggers, 1);
    EXPECT_EQ(timer->TriggerCount(), 1);

    timer->Pause();
    _world.AdvanceSeconds(2.0f);
    EXPECT_EQ(_triggers, 1);
    // Paused time is dropped entirely, so the full second after Continue is what brings the next
    // trigger.
    EXPECT_FLOAT_EQ(timer->AllTime(), 0.0f);
    timer->Continue();
    _world.Tick(1.0f);
    EXPECT_EQ(_triggers, 2);

    timer->Restart();
    EXPECT_EQ(_triggers, 3) << "restart runs the callback at once";
    // Unlike the immediate start, a restart does not count the callback it runs: the counters are
    // back at zero afterwards.
    EXPECT_EQ(timer->TriggerCount(), 0);
    EXPECT_FLOAT_EQ(timer->AllTime(), 0.0f);

    timer->StartTimer();
    _world.Tick(0.5f);
    // Called half-way through a period, it triggers at once and begins a new period, discarding
    // the 0.5 gathered so far.
    timer->ImmediateStart();
    EXPECT_EQ(_triggers, 4);
    EXPECT_FLOAT_EQ(timer->CurTime(), 0.0f);

    // Stops the timer at once, but the component exists until the end of the frame, so the
    // reference turns empty only after the tick.
    timer->Kill();
    EXPECT_FALSE(timer->IsRunning());
    _world.Tick(5.0f);
    EXPECT_FALSE(timer) << "the component is destroyed at the frame's end";
    EXPECT_EQ(_triggers, 4);
}

TEST_F(TimerTest, ACallbackMayKillItsOwnTimer) {
    std::vector<int> seen;
    TimerManager::Instance().Start(
        [&](TimerObject& self) {
            // Records 1, since the count is raised before the callback runs. The second simulated
            // below has room for several more triggers, so a single entry proves that Kill took
            // effect.
            seen.push_back(self.TriggerCount());
            self.Kill();
        },
        0.1f);
    _world.AdvanceSeconds(1.0f);
    EXPECT_EQ(seen, std::vector<int>{1});
}

}  // namespace
}  // namespace OrventFramework
