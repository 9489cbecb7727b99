/*
 * Sends each kind of analytics report to the dev server and compares the stored request with exact
 * text. Every test sets the configuration or the clock it needs, calls the analytics object, lets
 * the pending requests finish and then reads the stored events by path. Bodies, the separate
 * device field and headers are checked apart, because different reports put their data in
 * different places. Reports that a guard stops are recognised by their log line and by the absence
 * of a stored event.
 */
#include "services/analytics/data_analytics.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "publisher_devserver/publisher_dev_server.h"
#include "services/context/fixed_sdk_context.h"
#include "services/storage_archive/storager_manager.h"
#include "services/support/dev_server_fixture.h"
#include "support/log_capture.h"

namespace OrventSDK {
namespace {

using DevServer::StoredEvent;

// Reports against the dev server from a player whose configuration switches level tracking and
// economy reports on; the report clock is the test's.
class DataAnalyticsTest : public TestSupport::DevServerTest {
  protected:
    void SetUp() override {
        DevServerTest::SetUp();
        Configure(R"({"orvent_reportFlag":1})");
        analytics = &DataAnalytics::Instance();
        analytics->Connect(sdk);
        // Reads the fixture's now at each call, so a test moves report time by adding to that
        // field instead of waiting.
        analytics->UnixMillisecondsClock = [this] { return now; };
    }

    // Takes the complete text of a JSON object, since it is pasted into the login answer: {"a":1}
    // becomes {"data":{"gameConfig":{"a":1}}}. The whole login data is replaced, so settings from
    // an earlier call do not carry over.
    void Configure(const std::string& gameConfig) {
        sdk.loginData =
            ParseRecord<DataStruct::LoginRepon>(R"({"data":{"gameConfig":)" + gameConfig + "}}")->data;
    }

    // Reports in flight at once may arrive in any order, so tests that read an order settle each one.
    std::vector<StoredEvent> Sent(const std::string& path) {
        // A report may still be under way when the analytics call returns, so the store is read
        // after the pending work is done.
        RunUntilIdle();
        return Server().Store().Events(path);
    }

    // The stored headers are JSON text. The marker returned for a missing name keeps a header that
    // was not sent apart from one sent empty.
    static std::string Header(const StoredEvent& event, const std::string& name) {
        const auto headers = nlohmann::json::parse(event.headers);
        return headers.value(name, "<absent>");
    }

    FixedSDKContext sdk;
    DataAnalytics* analytics = nullptr;
    std::int64_t now = 1'700'000'000'000;
};

TEST_F(DataAnalyticsTest, LevelRecordsPairAStartWithItsWinOrFail) {
    TestSupport::LogCapture log;
    // No start precedes this win, so it is logged and not sent. It is the first of the two time
    // errors counted at the end.
    analytics->GameWin(3);
    EXPECT_TRUE(log.Contains("OVSDK.game time error"));

    analytics->GameStart(3);
    EXPECT_EQ(sdk.level, 3);
    RunUntilIdle();
    now += 500;
    analytics->GameWin(3);
    RunUntilIdle();
    analytics->GameStart(4, "hard");
    RunUntilIdle();
    // 42,900 ms is reported as 42: the play time is cut to whole seconds, not rounded.
    now += 42'900;
    analytics->GameFail(4, "hard", 0.5f);
    // The first fail used up the start of level 4, so this repeat has nothing to pair with and
    // gives the second time error.
    analytics->GameFail(4, "hard", 0.5f);

    const auto events = Sent(DataAnalytics::LevelRecordPath);
    ASSERT_EQ(events.size(), 4u) << "a win or fail without its start is not reported";
    EXPECT_EQ(events[0].body, R"({"gameVersion":"1","level":"3","model":"normal","time":"0","type":"0"})");
    EXPECT_EQ(events[1].body, R"({"gameVersion":"1","level":"3","model":"normal","time":"0","type":"1"})")
        << "half a second is no whole second";
    EXPECT_EQ(events[2].body, R"({"gameVersion":"1","level":"4","model":"hard","time":"0","type":"0"})");
    EXPECT_EQ(events[3].body, R"({"gameVersion":"1","level":"4","model":"hard","time":"42","type":"2"})");
    EXPECT_EQ(events[1].device, "");
    // The progress fraction travels as a percentage in the device field, not in the body: 0.5
    // becomes 50.
    EXPECT_EQ(events[3].device, R"({"progress":50})");
    EXPECT_EQ(Header(events[3], "openid"), "player-A");
    EXPECT_EQ(Header(events[3], "platform"), "1");
    EXPECT_EQ(log.Count("OVSDK.game time error"), 2);
    EXPECT_TRUE(log.Contains("OVSDK.DataAnalytics.SetLevelTrack.suc = "));
}

TEST_F(DataAnalyticsTest, ThreeRevivesALevelLeaveTheStartTimeAlone) {
    TestSupport::LogCapture log;
    // Waits after each single report, so the order in the store is the order of the calls.
    const auto settled = [this](auto report) {
        report();
        RunUntilIdle();
    };
    settled([this] { analytics->GameStart(1); });
    // The first three revives go out as types 3, 4 and 5. The fourth would be type 6, which is
    // refused with the log line checked below.
    for (int i = 0; i < 4; ++i) {
        settled([this] { analytics->GameRevive(1, "normal", 0.25f); });
    }
    EXPECT_TRUE(log.Contains("OVSDK.DataAnalytics.GameRevive.fail action = 6"));
    // The clock stood still during the revives, so the win reports the 5 s since the start. Had a
    // revive cleared the start time, the win would be missing from the list.
    now += 5'000;
    settled([this] { analytics->GameWin(1); });
    settled([this] { analytics->GameStart(2); });
    settled([this] { analytics->GameRevive(2); });

    std::vector<std::string> types;
    for (const auto& event : Sent(DataAnalytics::LevelRecordPath)) {
        const auto body = nlohmann::json::parse(event.body);
        types.push_back(body["type"].get<std::string>() + "/" + body["time"].get<std::string>());
    }
    // Each entry is type/time. The last one, 3/0, shows that the revive numbering begins again
    // with the next level.
    EXPECT_EQ(types, (std::vector<std::string>{"0/0", "3/0", "4/0", "5/0", "1/5", "0/0", "3/0"}));
}

TEST_F(DataAnalyticsTest, LevelTrackingSwitchedOffSendsNothing) {
    sdk.levelTrack = false;
    TestSupport::LogCapture log;
    analytics->GameStart(1);
    EXPECT_TRUE(log.Contains("OVSDK.DataAnalytics.SetLevelTrack.fail LevelTrack = false"));
    EXPECT_TRUE(Sent(DataAnalytics::LevelRecordPath).empty());
}

TEST_F(DataAnalyticsTest, AdvertRecordsCarryTheClientTimeAndThePlayTime) {
    // Set 2,500 ms before the report clock, which becomes the eventCostTime of 2500 in the second
    // record. The first record has the same start time available and still goes out without that
    // field.
    sdk.rewardAdStartTime = SDKContext::Clock::time_point(std::chrono::milliseconds(now - 2'500));
    analytics->SendAdEvent(AdEventAction::show, AdEventType::nativeSplash, "ad-1");
    RunUntilIdle();
    analytics->SendAdEvent(AdEventAction::playEnd, AdEventType::reward, "ad-7");
    const auto events = Sent(DataAnalytics::AdRecordPath);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].body,
              R"({"action":"show","clickLocation":"","location":"","advertId":"ad-1","type":"nativeSplash",)"
              R"("clientTime":"1700000000000"})");
    EXPECT_EQ(events[1].body,
              R"({"action":"playEnd","clickLocation":"","location":"","advertId":"ad-7","type":"reward",)"
              R"("clientTime":"1700000000000","eventCostTime":"2500"})");
}

TEST_F(DataAnalyticsTest, ShareAndInviteeRecordsTravelInTheirHeaders) {
    analytics->ShareEvent("menu", "image", ShareAction::click, "combo-9");
    RunUntilIdle();
    analytics->ShareEvent("menu", "image", ShareAction::show);
    // Starts from the regular context headers and adds the inviter, because the invitee report
    // takes its whole header set from the caller.
    OrventFramework::HttpHeaders invitee = sdk.GetHttpHeader();
    invitee["inviter"] = "player-B";
    analytics->SaveInviteeData(invitee);

    const auto shares = Sent(DataAnalytics::SharePath);
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0].body, "");
    EXPECT_EQ(Header(shares[0], "location"), "menu");
    EXPECT_EQ(Header(shares[0], "action"), "click");
    EXPECT_EQ(Header(shares[0], "type"), "image");
    EXPECT_EQ(Header(shares[0], "combineShareId"), "combo-9");
    EXPECT_EQ(Header(shares[1], "action"), "show");
    // Without a share id the header is left out altogether, not sent with an empty value.
    EXPECT_EQ(Header(shares[1], "combineShareId"), "<absent>");
    const auto invitees = Sent(DataAnalytics::InviteePath);
    ASSERT_EQ(invitees.size(), 1u);
    EXPECT_EQ(Header(invitees[0], "inviter"), "player-B");
    EXPECT_EQ(invitees[0].body, "");
}

TEST_F(DataAnalyticsTest, EconomyRecordsStopAtEachGuardWithItsLine) {
    // Builds a record that passes the guards on content, action and source, so each case below
    // trips just the one condition it changes.
    const auto valid = [] {
        DataAnalytics::ConsumeOutput record;
        record.action = "coin_get";
        record.source = "store";
        record.content = std::vector<DataAnalytics::ConsumeOutputContent>{{"gold", 10, 110}};
        return record;
    };
    // The first case fails through its configuration, the next two through a damaged record and
    // the last through the event type. The third guard covers action and source with one log line;
    // the case empties source.
    const struct {
        const char* configuration;
        std::function<void(DataAnalytics::ConsumeOutput&)> spoil;
        ConsumeOutputEventType eventType;
        const char* line;
    } cases[] = {
        {R"({"orvent_reportFlag":0})", [](auto&) {}, ConsumeOutputEventType::output,
         "DataAnalytics.ConsumeOutputEvent.Can = false"},
        {R"({"orvent_reportFlag":1})", [](auto& r) { r.content.reset(); }, ConsumeOutputEventType::output,
         "DataAnalytics.ConsumeOutputEvent.content = null"},
        {R"({"orvent_reportFlag":1})", [](auto& r) { r.source.clear(); }, ConsumeOutputEventType::cost,
         "DataAnalytics.ConsumeOutputEvent.action = null or source = null"},
        {R"({"orvent_reportFlag":1})", [](auto&) {}, ConsumeOutputEventType::None,
         "DataAnalytics.ConsumeOutputEvent.eventType = None"},
    };
    for (const auto& c : cases) {
        Configure(c.configuration);
        // A new capture for each case, so a line logged by an earlier case cannot satisfy the
        // check.
        TestSupport::LogCapture log;
        auto record = valid();
        c.spoil(record);
        analytics->ConsumeOutputEvent(record, c.eventType);
        EXPECT_TRUE(log.Contains(std::string("OVSDK.") + c.line)) << c.line;
    }
    // Checked once after the loop: a report that slipped through in any of the four cases would be
    // found here.
    EXPECT_TRUE(Sent(DataAnalytics::ConsumeOutputPath).empty());
}

TEST_F(DataAnalyticsTest, EconomyRecordCarriesTheLoginCountersAndItsPattern) {
    // These stored counters are not part of the record. They come back in the body as
    // startDayNumber 4 and startNumber 9.
    StoragerManager::Instance().SetInt(StoragerManager::ov_login_days, 4);
    StoragerManager::Instance().SetInt(StoragerManager::ov_login_times, 9);
    // Designated initializers have to follow the order in which the members are declared, so a new
    // field must be inserted at its declared place.
    DataAnalytics::ConsumeOutput record{
        .action = "video_get",
        .content = std::vector<DataAnalytics::ConsumeOutputContent>{{"gold", 10, 110}, {"revive", 1, 2}},
        .eventCode = "E1",
        .level = 7,
        .rank = 2,
        .source = "fail_screen",
        .status = 1,
        .timeConsume = 3500,
        .pattern = "p-7"};
    TestSupport::LogCapture log;
    analytics->ConsumeOutputEvent(record, ConsumeOutputEventType::cost);
    // The record is taken by reference and the event type is written into the caller's copy.
    EXPECT_EQ(record.eventType, ConsumeOutputEventType::cost);
    const auto events = Sent(DataAnalytics::ConsumeOutputPath);
    ASSERT_EQ(events.size(), 1u);
    // Numbers are sent as strings, and content is a JSON array turned into text first, which is
    // why its quotes are escaped inside the body.
    EXPECT_EQ(events[0].body,
              R"({"gameVersion":"1","startDayNumber":"4","startNumber":"9","action":"video_get",)"
              R"("content":"[{\"goods\":\"gold\",\"num\":10,\"balance\":110},)"
              R"({\"goods\":\"revive\",\"num\":1,\"balance\":2}]","eventCode":"E1","eventType":"cost",)"
              R"("level":"7","rank":"2","source":"fail_screen","status":"1","timeConsume":"3500"})");
    EXPECT_EQ(events[0].device, R"({"pattern":"p-7"})");
    EXPECT_TRUE(log.Contains("OVSDK.DataAnalytics.ConsumeOutputEvent.suc"));
}

TEST_F(DataAnalyticsTest, CustomRecordsLeaveOutEmptyPartsAndKeepTheCallersVersion) {
    analytics->CustomEvent("C1", "opened");
    RunUntilIdle();
    // The third argument becomes type, the empty fourth leaves no key behind, and the fifth goes
    // to the device field as the pattern.
    analytics->CustomEvent("C2", "closed", "menu", "", "p-2");
    RunUntilIdle();
    analytics->CustomEvent(
        DataAnalytics::CustomData{.action = "tap", .eventCode = "C3", .eventName = "n3", .type = "t3"});
    RunUntilIdle();
    // The version given by the caller stays as it is, in its own position, and no second
    // gameVersion is appended.
    analytics->SendCustomEvent({{"gameVersion", "77"}, {"eventCode", "C4"}}, "");
    Configure(R"({"orvent_reportFlag":0})");
    TestSupport::LogCapture log;
    // Custom events obey the same report flag as economy records and log the same line. C5 is
    // therefore absent from the four events counted below.
    analytics->CustomEvent("C5", "refused");
    EXPECT_TRUE(log.Contains("OVSDK.DataAnalytics.ConsumeOutputEvent.Can = false"));

    const auto events = Sent(DataAnalytics::CustomPath);
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].body, R"({"eventCode":"C1","eventName":"opened","gameVersion":"1"})");
    EXPECT_EQ(events[1].body, R"({"eventCode":"C2","eventName":"closed","type":"menu","gameVersion":"1"})");
    EXPECT_EQ(events[1].device, R"({"pattern":"p-2"})");
    EXPECT_EQ(events[2].body,
              R"({"action":"tap","eventCode":"C3","eventName":"n3","type":"t3","gameVersion":"1"})");
    EXPECT_EQ(events[3].body, R"({"gameVersion":"77","eventCode":"C4"})");
}

TEST_F(DataAnalyticsTest, GenericEventsGoOutAsABatchWithThePlatform) {
    TestSupport::LogCapture log;
    // The properties already hold an eventName, and that one wins over the name passed as first
    // argument.
    analytics->SendEvent("level_up", Json{{"eventName", "caller"}, {"coins", 12}});
    analytics->Flash();
    const auto events = Sent(DataAnalytics::BatchPath);
    ASSERT_EQ(events.size(), 1u) << "a batch of one goes at once; a flush of nothing sends nothing";
    const auto batch = Json::parse(events[0].body);
    ASSERT_TRUE(batch.is_array());
    ASSERT_EQ(batch.size(), 1u);
    const Json& event = batch[0];
    EXPECT_EQ(event["eventName"], "caller");
    EXPECT_TRUE(std::regex_match(event["DataTime"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})")));
    // The time stamp is checked by its format alone and then removed, so the remaining fields can
    // be compared as exact text.
    Json rest = event;
    rest.erase("DataTime");
    // The expected keys are not in alphabetical order, so this comparison relies on Json keeping
    // insertion order: the caller's fields first, then the added ones.
    EXPECT_EQ(
        rest.dump(),
        R"({"eventName":"caller","coins":12,"gameversion":1,"type":"1","mode":"2","originNum":"1","num":"1"})");
    EXPECT_EQ(Header(events[0], "miniPlatform"), "1");
    EXPECT_TRUE(log.Contains("OVSDK.DataAnalytics.UpLoading.suc"));
}

TEST_F(DataAnalyticsTest, AnswersThatDoNotParseAreLoggedAsErrors) {
    // Two kinds of bad answer: one that is no JSON at all, and one that parses but is an array
    // where an object is expected.
    Server().Faults().Set(DataAnalytics::BatchPath, {.kind = DevServer::Fault::Kind::Garbage});
    Server().Faults().Set(DataAnalytics::ConsumeOutputPath,
                          {.kind = DevServer::Fault::Kind::Body, .body = "[1]"});
    TestSupport::LogCapture log;
    analytics->SendEvent("e", Json::object());
    // An empty content list is not a missing one, so the record passes the content guard and its
    // request reaches the faulty endpoint.
    DataAnalytics::ConsumeOutput record{
        .action = "get", .content = std::vector<DataAnalytics::ConsumeOutputContent>{}, .source = "s"};
    analytics->ConsumeOutputEvent(record, ConsumeOutputEventType::output);
    analytics->SendEvent("not an object", Json::array());
    RunUntilIdle();
    EXPECT_TRUE(log.Contains("OVSDK.DataAnalytics.UpLoading.error "));
    EXPECT_TRUE(log.Contains("OVSDK.DataAnalytics.ConsumeOutputEvent.error the answer is not a JSON object"));
    EXPECT_FALSE(log.Contains("DataAnalytics.UpLoading.suc"));
    // The array passed as event properties produced no request, so the single one counted here
    // belongs to the empty object.
    EXPECT_EQ(Server().RequestCount(DataAnalytics::BatchPath), 1);
}

}  // namespace
}  // namespace OrventSDK
