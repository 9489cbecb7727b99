/*
 * Tests callbacks that the world's scheduler runs after a delay, in game time or real time, or on
 * the next frame. Calls are queued first and run while the world advances, and a journal records
 * which ran and in what order. The returned handle can cancel a call, and an owner can be attached
 * whose destruction drops it.
 */
#include "platform/engine/scheduler.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/world.h"

namespace {

using Engine::World;
using testing::ElementsAre;

class SchedulerTest : public testing::Test {
  protected:
    World world;
    Engine::Scheduler& scheduler = world.GetScheduler();
    std::vector<std::string> journal;
    std::function<void()> Note(std::string text) {
        // The text is copied into the callback, as the parameter is gone by the time the scheduler
        // runs it.
        return [this, text] { journal.push_back(text); };
    }
};

TEST_F(SchedulerTest, DelaysRunOnTheirClockAndNeverInTheFrameThatScheduledThem) {
    world.SetTimeScale(0.5f);
    const auto scaled = scheduler.Delay(0.5f, Note("scaled"));
    scheduler.DelayRealtime(0.5f, Note("realtime"));
    scheduler.Delay(0.0f, Note("zero"));
    scheduler.NextFrame(Note("next"));
    EXPECT_TRUE(scaled.IsPending());

    world.AdvanceFrames(1);
    EXPECT_THAT(journal, ElementsAre("zero", "next"));
    // With the frame above this makes 0.5 s of real time, so the realtime call is due. At half
    // speed game time is only at 0.25 s, and the scaled call needs the further 0.5 s below.
    world.AdvanceSeconds(0.5f - 1.0f / 60.0f);
    EXPECT_THAT(journal, ElementsAre("zero", "next", "realtime"));
    world.AdvanceSeconds(0.5f);
    EXPECT_THAT(journal, ElementsAre("zero", "next", "realtime", "scaled"));
    EXPECT_FALSE(scaled.IsPending());
}

TEST_F(SchedulerTest, DelayFiresOnTheFrameItsTimeIsReached) {
    scheduler.Delay(0.5f, Note("half"));
    // 29 frames are about 0.483 s and the 30th reaches 0.5 s. Rounding in the summed frame times
    // must not push the call to frame 31.
    world.AdvanceFrames(29);
    EXPECT_TRUE(journal.empty());
    world.AdvanceFrames(1);
    EXPECT_THAT(journal, ElementsAre("half"));
}

TEST_F(SchedulerTest, CancelledOrOwnerlessCallsNeverRun) {
    auto& owner = world.CreateObject("Owner");
    const auto cancelled = scheduler.Delay(0.1f, Note("cancelled"));
    const auto owned = scheduler.Delay(0.1f, Note("owned"), Engine::RefTo(owner));
    // Due in the very next frame, this call still runs although Destroy is requested before it.
    // The owned call, due at 0.1 s, comes too late and is dropped with its owner.
    const auto survivor = scheduler.NextFrame(Note("survivor"), owner.Life());
    cancelled.Cancel();
    world.Destroy(owner);
    world.AdvanceSeconds(0.2f);

    EXPECT_THAT(journal, ElementsAre("survivor"));
    EXPECT_FALSE(cancelled.IsPending());
    EXPECT_FALSE(owned.IsPending());
    EXPECT_EQ(scheduler.PendingCount(), 0);
    Engine::ScheduledCall().Cancel();
}

TEST_F(SchedulerTest, CallsScheduledByACallWaitForALaterFrame) {
    scheduler.NextFrame([&] {
        journal.push_back("first");
        scheduler.NextFrame(Note("second"));
        // A zero delay also waits for the next frame when it is requested from inside a call, so a
        // callback that keeps rescheduling itself cannot trap the scheduler in one frame.
        scheduler.Delay(0.0f, Note("second too"));
    });
    world.AdvanceFrames(1);
    EXPECT_THAT(journal, ElementsAre("first"));
    world.AdvanceFrames(1);
    EXPECT_THAT(journal, ElementsAre("first", "second", "second too"));
}

}  // namespace
