/*
 * Checks that the global log switch drops warnings and errors while it is off, and that logging
 * resumes once it is on again.
 */
#include "platform/engine/log.h"

#include <gtest/gtest.h>

#include "support/log_capture.h"

TEST(LogTest, GlobalSwitchSilencesEveryLevel) {
    TestSupport::LogCapture capture;
    Engine::Log::Info("one");
    Engine::Log::SetEnabled(false);
    Engine::Log::Warning("two");
    Engine::Log::Error("three");
    // The switch is global state, so leaving it off would also silence later tests in the same
    // process.
    Engine::Log::SetEnabled(true);
    Engine::Log::Error("four");
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(capture.Lines()[0].text, "one");
    EXPECT_EQ(capture.Lines()[1].level, Engine::LogLevel::Error);
}
