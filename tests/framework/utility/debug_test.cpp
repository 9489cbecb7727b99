/*
 * Checks that each Debug channel writes its own prefix and level and stays quiet while its switch
 * is off. A log capture in the fixture collects the lines, and a table of channels lets one loop
 * run the same checks over all the writers. The switches are static, so a change made in one test
 * would reach the next if the fixture did not undo it.
 */
#include "framework/utility/debug.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/log_capture.h"

namespace {

using OrventFramework::Utility::Debug;

class UtilityDebug : public testing::Test {
  protected:
    ~UtilityDebug() override {
        // The destructor also runs when a failed ASSERT leaves a test early, so the switches come
        // back on in that case too.
        Debug::IsLogFM = true;
        Debug::IsLogSDK = true;
        Debug::IsLogGame = true;
    }

    TestSupport::LogCapture _log;
};

struct Channel {
    const char* name;
    std::function<void(std::string_view)> write;
    bool* channelSwitch;
    const char* prefix;
    Engine::LogLevel level;
};

// The three game writers share one switch and one prefix and differ only in level. The lambdas
// give all writers one signature, which LogFM needs because it also takes values that are not
// text.
const Channel kChannels[] = {
    {"LogFM", [](std::string_view log) { Debug::LogFM(log); }, &Debug::IsLogFM, "OVFM.",
     Engine::LogLevel::Info},
    {"LogSDK", [](std::string_view log) { Debug::LogSDK(log); }, &Debug::IsLogSDK, "OVSDK.",
     Engine::LogLevel::Info},
    {"Log", [](std::string_view log) { Debug::Log(log); }, &Debug::IsLogGame, "OV.", Engine::LogLevel::Info},
    {"LogWarning", [](std::string_view log) { Debug::LogWarning(log); }, &Debug::IsLogGame, "OV.",
     Engine::LogLevel::Warning},
    {"LogError", [](std::string_view log) { Debug::LogError(log); }, &Debug::IsLogGame, "OV.",
     Engine::LogLevel::Error},
};

TEST_F(UtilityDebug, EachChannelWritesItsPrefixAtItsLevelOnlyWhileItsSwitchIsOn) {
    for (const auto& channel : kChannels) {
        SCOPED_TRACE(channel.name);
        _log.Clear();
        channel.write("ArchivesManager.Send.IsArchive = false");
        // An ASSERT, because the checks below read the first line and there may be none.
        ASSERT_EQ(_log.Lines().size(), 1u);
        EXPECT_EQ(_log.Lines()[0].text,
                  std::string(channel.prefix) + "ArchivesManager.Send.IsArchive = false");
        EXPECT_EQ(_log.Lines()[0].level, channel.level);

        *channel.channelSwitch = false;
        channel.write("silent");
        *channel.channelSwitch = true;
        // The log was not cleared in between, so the count stays at one if the second write was
        // dropped.
        EXPECT_EQ(_log.Lines().size(), 1u);
    }
}

TEST_F(UtilityDebug, SdkSwitchOffSilencesOnlyTheSdkChannel) {
    Debug::IsLogSDK = false;
    Debug::LogSDK("sdk");
    Debug::LogFM("fm");
    Debug::Log("game");
    ASSERT_EQ(_log.Lines().size(), 2u);
    EXPECT_EQ(_log.Lines()[0].text, "OVFM.fm");
    EXPECT_EQ(_log.Lines()[1].text, "OV.game");
}

TEST_F(UtilityDebug, GlobalSwitchOffSilencesEveryChannel) {
    Engine::Log::SetEnabled(false);
    for (const auto& channel : kChannels) {
        channel.write("hidden");
    }
    // The fixture resets only the Debug switches, so the engine's own switch has to be turned back
    // on here.
    Engine::Log::SetEnabled(true);
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(UtilityDebug, ReleaseTurnsAllChannelsOff) {
    Debug::Release();
    for (const auto& channel : kChannels) {
        channel.write("hidden");
    }
    EXPECT_TRUE(_log.Lines().empty());
}

TEST_F(UtilityDebug, FrameworkChannelWritesAnyValueAsText) {
    // A typed null pointer and a bare nullptr may select different overloads, so both are tried;
    // each leaves just the prefix.
    const char* nullText = nullptr;
    Debug::LogFM(nullText);
    Debug::LogFM(nullptr);
    Debug::LogFM(true);
    Debug::LogFM(false);
    Debug::LogFM(42);
    Debug::LogFM(-7LL);
    Debug::LogFM(std::string("网络"));
    Debug::LogFM("literal");
    std::vector<std::string> texts;
    for (const auto& line : _log.Lines()) {
        texts.push_back(line.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"OVFM.", "OVFM.", "OVFM.True", "OVFM.False", "OVFM.42",
                                               "OVFM.-7", "OVFM.网络", "OVFM.literal"}));
}

}  // namespace
