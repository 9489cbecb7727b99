/*
 * Checks the order in which an event calls its subscribers and how the lifetime of a subscription
 * object controls them, including cancelling during a raise and outliving the event.
 */
#include "platform/engine/multicast_event.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Engine {
namespace {

TEST(MulticastEventTest, RaisesInSubscriptionOrderUntilTheSubscriptionEnds) {
    MulticastEvent<int> event;
    std::vector<std::string> calls;
    Subscription first = event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    {
        // The subscription ends with this scope, so "b" hears the first raise but not the second.
        Subscription second = event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
        event.Raise(1);
    }
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
}

TEST(MulticastEventTest, HandlerMayCancelAnotherDuringTheRaise) {
    MulticastEvent<> event;
    int laterCalls = 0;
    // Optional, so that it can be declared before the handler that captures it and be filled
    // afterwards.
    std::optional<Subscription> later;
    Subscription canceller = event.Subscribe([&] { later.reset(); });
    later = event.Subscribe([&] { ++laterCalls; });
    event.Raise();
    // The canceller subscribed first and so runs first; the later handler must be skipped within
    // the same raise, not just from the next one on.
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(event.SubscriberCount(), 1);
}

TEST(MulticastEventTest, SubscriptionMayOutliveTheEvent) {
    Subscription survivor;
    {
        MulticastEvent<> event;
        survivor = event.Subscribe([] {});
    }
    survivor.Cancel();  // must not touch the destroyed event
    // There is no value to compare; reaching this line without a crash is the result.
    SUCCEED();
}

}  // namespace
}  // namespace Engine
