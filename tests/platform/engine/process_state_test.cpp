/*
 * Checks that handlers left on static events appear in the leak report under the group's
 * registered name, and that a reset detaches them so that later raises reach nobody.
 */
#include "platform/engine/process_state.h"

#include <gtest/gtest.h>

#include "platform/engine/multicast_event.h"

namespace Engine {
namespace {

MulticastEvent<> s_started;
MulticastEvent<int> s_scored;
// Defined after the two events it refers to, because statics in one source file are initialised in
// the order they are written.
const ProcessState::Registration s_events = ProcessState::StaticEvents("TestEvents", s_started, s_scored);

TEST(ProcessState, AHandlerLeftOnAStaticEventIsReportedUntilTheReset) {
    int calls = 0;
    // Both subscriptions are kept in named variables past the reset, so it is ResetAll that drops
    // the handlers and not the end of a subscription's life.
    const Subscription started = s_started.Subscribe([&calls] { ++calls; });
    const Subscription scored = s_scored.Subscribe([&calls](int points) { calls += points; });
    EXPECT_NE(ProcessState::Leaks().find("TestEvents: 2 handlers still subscribed"), std::string::npos);

    ProcessState::ResetAll();
    EXPECT_EQ(ProcessState::Leaks(), "");
    s_started.Raise();
    s_scored.Raise(5);
    EXPECT_EQ(calls, 0) << "a reset starts the events without their old handlers";
}

}  // namespace
}  // namespace Engine
