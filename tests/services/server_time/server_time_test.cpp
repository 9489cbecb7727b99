/*
 * Checks a clock that takes its start from the dev server, advances with game time and falls back
 * to the device clock when no usable answer comes. Init starts the first request, and the clock
 * shows server time only after RunUntilIdle has delivered the answer. The server's time lies far
 * from the device's, so a single reading tells which source is in use.
 */
#include "services/server_time/server_time.h"

#include <gtest/gtest.h>

#include <chrono>

#include "framework/bootstrap/game_loader.h"
#include "services/support/dev_server_fixture.h"
#include "services/vocabulary/sdk_config.h"
#include "support/log_capture.h"

namespace OrventSDK {
namespace {

using DevServer::Fault;
using OrventFramework::Utility::ClockReading;
using OrventFramework::Utility::DateTime;
using namespace std::chrono_literals;

constexpr std::int64_t kServerMs = 1'700'000'000'000;

class ServerTimeTest : public TestSupport::DevServerTest {
  protected:
    void SetUp() override {
        DevServerTest::SetUp();
        OrventFramework::GameLoader::FindOrCreate(GetWorld());
        Server().SetServerTime(kServerMs);
    }

    // The device clock moves on while the test runs; a reading close to it is "the device time".
    static bool NearDeviceTime(ClockReading reading) {
        const auto gap = reading - DateTime::Now();
        return gap < 5s && gap > -5s;
    }
};

TEST_F(ServerTimeTest, FollowsTheServerInWholeSeconds) {
    TestSupport::LogCapture log;
    ServerTime::Init();
    RunUntilIdle();
    const ClockReading synced = DateTime::TimeStampToTime(kServerMs);
    EXPECT_TRUE(log.Contains("OVSDK.ServerTime.Init"));
    EXPECT_TRUE(log.Contains(
        R"(OVFM.DataAnalytics.RequestTime.suc:{"msg":"ok","code":200,"data":1700000000000} Now:)" +
        DateTime::FormatDateTime(synced)));
    // The clock has counted about 2.9 seconds by now and must show 2, so fractions are cut off,
    // not rounded.
    GetWorld().AdvanceSeconds(2.9f - 1.0f / 60.0f);  // the frame after the answer counts too
    EXPECT_EQ(ServerTime::Instance().Now(), synced + 2s);
    GetWorld().SetTimeScale(0.0f);
    GetWorld().AdvanceSeconds(10.0f);
    EXPECT_EQ(ServerTime::Instance().Now(), synced + 2s);  // stopped game time stops the clock
}

// The server jumps ahead by an hour, which the clock can learn only by asking again. 299 seconds
// bring no request; 1.1 more pass the 300 mark. The exact match at the end shows that the seconds
// counted since the first answer are not added to the new one.
TEST_F(ServerTimeTest, ResynchronisesEvery300Seconds) {
    ServerTime::Init();
    RunUntilIdle();
    EXPECT_EQ(Server().RequestCount("tool/time"), 1);
    Server().SetServerTime(kServerMs + 3'600'000);
    GetWorld().AdvanceSeconds(299.0f);
    EXPECT_EQ(Server().RequestCount("tool/time"), 1);
    GetWorld().AdvanceSeconds(1.1f);
    RunUntilIdle();
    EXPECT_EQ(Server().RequestCount("tool/time"), 2);
    EXPECT_EQ(ServerTime::Instance().Now(), DateTime::TimeStampToTime(kServerMs + 3'600'000));
}

// A failed request gives up the earlier server time as well: the clock does not run on from the
// last good answer. An answer with code 200 but missing, unreadable or out-of-range data counts as
// an error and is logged, while another code or an HTTP error status is not.
TEST_F(ServerTimeTest, FailedSynchronisationsFallBackToTheDevice) {
    const auto body = [](std::string text) {
        return Fault{.kind = Fault::Kind::Body, .body = std::move(text)};
    };
    // Whether the answer is an error of its own (logged), rather than a refusal.
    const struct {
        Fault fault;
        bool logged;
    } cases[] = {
        {body(R"({"code":500,"msg":"busy","data":1700000000000})"), false},
        {{.kind = Fault::Kind::Status, .status = 500}, false},
        {{.kind = Fault::Kind::Garbage}, true},
        {body(R"({"code":200,"msg":"ok"})"), true},
        {body(R"({"code":200,"data":"soon"})"), true},
        // Beyond what a date can hold: the clock would overflow, not jump to the year 3 million.
        {body(R"({"code":200,"data":99999999999999999})"), true},
        {body(R"({"code":200,"data":"99999999999999999"})"), true},
        {body(R"({"code":200,"data":18446744073709551615})"), true},
        {body(R"({"code":200,"data":-1})"), true},
        // 2^32 + 200 is no 200.
        {body(R"({"code":4294967496,"data":1700000000000})"), false},
    };
    ServerTime::Init();
    for (const auto& c : cases) {
        // Each case first synchronises properly. Otherwise the clock would still show device time
        // from the case before, and the check after the fault would pass without proving anything.
        Server().Faults().Clear("tool/time");
        ServerTime::Instance().RequestTime();
        RunUntilIdle();
        ASSERT_FALSE(NearDeviceTime(ServerTime::Instance().Now()));  // synchronised to 2023 first
        Server().Faults().Set("tool/time", c.fault);
        // Capturing starts after the good request, so only the faulty one can supply the error
        // line.
        TestSupport::LogCapture log;
        ServerTime::Instance().RequestTime();
        RunUntilIdle();
        EXPECT_TRUE(NearDeviceTime(ServerTime::Instance().Now())) << c.fault.body;
        EXPECT_EQ(log.Contains("OVSDK.RequestTime.error"), c.logged) << c.fault.body;
    }
}

// Zero is a valid time and must not be taken for a missing one, which would put the clock on
// device time.
TEST_F(ServerTimeTest, ZeroMillisecondsIsTheEpoch) {
    Server().SetServerTime(0);
    ServerTime::Init();
    RunUntilIdle();
    EXPECT_EQ(ServerTime::Instance().Now(), DateTime::TimeStampToTime(0));
}

TEST_F(ServerTimeTest, DeviceTimeWhenServerTimeIsOff) {
    // The switch has to be set before Init, which starts the synchronisation.
    SDKConfig::Get().UseServerTime = false;
    ServerTime::Init();
    RunUntilIdle();
    EXPECT_TRUE(NearDeviceTime(ServerTime::Instance().Now()));
}

}  // namespace
}  // namespace OrventSDK
