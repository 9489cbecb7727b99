/*
 * Sends requests through HttpManager to servers on the local machine and checks what the callbacks
 * receive, what the server saw and what the log says. The first fixture talks to the dev server,
 * whose faults imitate errors, delays and broken transfers; the second uses a plain loopback
 * server that returns what it was sent. A call only starts a request, so each test runs
 * RunUntilIdle before it looks at results. The callbacks write into locals captured by reference,
 * which must therefore outlive that run.
 */
#include "services/web_client/http_manager.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>

#include "framework/bootstrap/framework_config.h"
#include "framework/utility/ecryption.h"
#include "platform/engine/world.h"
#include "platform/net/network_service.h"
#include "services/support/dev_server_fixture.h"
#include "support/log_capture.h"
#include "support/loopback_http_server.h"

namespace OrventFramework {
namespace {

using OrventSDK::DevServer::Fault;
using namespace std::chrono_literals;

// Server(), RunUntilIdle() and GetWorld() come from the base class; this class gives the tests
// their own suite name.
class HttpManagerTest : public TestSupport::DevServerTest {};

TEST_F(HttpManagerTest, GetSucceedsAndLogsTheExchange) {
    // A fixed server time makes the whole answer predictable, so it can be compared as text.
    Server().SetServerTime(1700000000000);
    TestSupport::LogCapture log;
    std::string body;
    // Get1 takes a path relative to the configured base URL, while Get further down is given the
    // full URL.
    HttpManager::Instance().Get1(
        "tool/time", [&](const std::string& b) { body = b; }, nullptr);
    RunUntilIdle();
    EXPECT_EQ(body, R"({"msg":"ok","code":200,"data":1700000000000})");
    EXPECT_TRUE(log.Contains("OVFM.HttpManager.Get.done = " + Server().BaseUrl() +
                             "tool/time result:" + body + " loop = 0"));
    EXPECT_FALSE(log.Contains("HttpManager.Get.url"));  // no header dictionary, no header line
}

TEST_F(HttpManagerTest, HeadersAreSentInOrderAndLoggedAsCompactJson) {
    TestSupport::LogCapture log;
    HttpHeaders headers;
    // The insertion order matters: the log must show openid before device, which sorting by name
    // would reverse.
    headers["Content-Type"] = "application/json";
    headers["openid"] = "player-1";
    headers["device"] = R"({"progress":50})";
    const std::string record = R"({"gameVersion":"1","level":"3","model":"normal","time":"0","type":"0"})";
    HttpManager::Instance().Post3("mini/events/levelRecord", record, nullptr, nullptr, headers);
    RunUntilIdle();
    const std::string url = Server().BaseUrl() + "mini/events/levelRecord";
    // The header line says Get.url for a Post too. The quotes inside the device value are escaped
    // because the headers are logged as one JSON object.
    EXPECT_TRUE(log.Contains(
        "OVFM.HttpManager.Get.url = " + url +
        R"( header:{"Content-Type":"application/json","openid":"player-1","device":"{\"progress\":50}"})"));
    EXPECT_TRUE(log.Contains("OVFM.HttpManager.Post.done = " + url + R"( result:{"msg":"ok","code":200})"));
    const auto events = Server().Store().Events("mini/events/");
    ASSERT_EQ(events.size(), 1u);
    // The server takes the player from the openid header and the device from the device header, so
    // these checks show that both arrived.
    EXPECT_EQ(events[0].player, "player-1");
    EXPECT_EQ(events[0].device, R"({"progress":50})");
    EXPECT_EQ(events[0].body, record);
}

TEST_F(HttpManagerTest, ServerErrorBodyReachesFailUnchanged) {
    Server().Faults().Set("tool/time", {.kind = Fault::Kind::Status, .status = 500});
    // Starting from "unset" tells a fail callback that delivers an empty body from one that never
    // ran.
    std::string failed = "unset";
    bool succeeded = false;
    HttpManager::Instance().Get(
        Server().BaseUrl() + "tool/time", [&](const std::string&) { succeeded = true; },
        [&](const std::string& b) { failed = b; });
    RunUntilIdle();
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(failed, R"({"msg":"injected fault","code":500})");
}

TEST_F(HttpManagerTest, AttemptBudgetAgainstADroppedConnection) {
    // The fault stays in force for all cases below, so no attempt succeeds and each case uses up
    // its attempts.
    Server().Faults().Set("tool/time", {.kind = Fault::Kind::Drop});
    const struct {
        int loop;
        int attempts;
    } cases[] = {{-1, 1}, {0, 1}, {1, 1}, {5, 5}};
    // A loop of 5 gives five attempts, and values below 1 still give one. However many attempts
    // are made, fail is called once, with an empty body.
    for (const auto& c : cases) {
        TestSupport::LogCapture log;
        // The server's count runs on across the cases, so each case compares with the count before
        // its own request.
        const int before = Server().RequestCount("tool/time");
        int failCalls = 0;
        std::string failed = "unset";
        HttpManager::Instance().Get1(
            "tool/time", nullptr,
            [&](const std::string& b) {
                failed = b;
                ++failCalls;
            },
            std::nullopt, c.loop);
        RunUntilIdle();
        EXPECT_EQ(Server().RequestCount("tool/time") - before, c.attempts) << "loop " << c.loop;
        EXPECT_EQ(failCalls, 1) << "loop " << c.loop;
        EXPECT_EQ(failed, "") << "loop " << c.loop;
        const std::string done =
            "OVFM.HttpManager.Get.done = " + Server().BaseUrl() + "tool/time result: loop = ";
        EXPECT_EQ(log.Count(done), c.attempts) << "loop " << c.loop;
        // The logged number is what remains after the attempt: loop 5 and loop 1 both end at 0,
        // loop 0 at -1 and loop -1 at -2.
        EXPECT_EQ(log.Lines().back().text, done + std::to_string(std::min(c.loop, 1) - 1))
            << "loop " << c.loop;
    }
}

TEST_F(HttpManagerTest, ZeroTimeoutMeansTheConfiguredDefault) {
    Server().Faults().Set("tool/time", {.kind = Fault::Kind::Delay, .delay = 1500ms});
    // The answer takes 1.5 seconds and the configured limit is 1, so a request without a timeout
    // of its own must fail.
    FrameworkConfig::Get().HttpTimeout = 1;
    bool failed = false;
    HttpManager::Instance().Get1("tool/time", nullptr, [&](const std::string&) { failed = true; });
    RunUntilIdle();
    EXPECT_TRUE(failed);

    std::string body;
    // The last argument sets a limit of 3 for this request alone, which is longer than the delay,
    // so the same slow answer now succeeds.
    HttpManager::Instance().Get1(
        "tool/time", [&](const std::string& b) { body = b; }, nullptr, std::nullopt, 1, 3);
    RunUntilIdle();
    EXPECT_NE(body.find(R"("code":200)"), std::string::npos);
}

TEST_F(HttpManagerTest, StoppedRequestNeverCallsBack) {
    bool called = false;
    const Engine::RoutineHandle handle = HttpManager::Instance().Get1(
        "tool/time", [&](const std::string&) { called = true; }, [&](const std::string&) { called = true; });
    // Stopped before the first pump, the request must reach neither callback and must not stay in
    // flight in the transport.
    handle.Stop();
    RunUntilIdle();
    EXPECT_FALSE(called);
    EXPECT_EQ(Net::NetworkService::Of(GetWorld()).Transport().InFlight(), 0);
}

// The client never reads bodies: garbage with status 200 is a success, a cut-off transfer a failure
// with whatever arrived.
TEST_F(HttpManagerTest, GarbageAndTruncatedAnswers) {
    // The faults are set per path, so both requests can run side by side, each with its own kind
    // of broken answer.
    Server().Faults().Set("tool/time", {.kind = Fault::Kind::Garbage});
    Server().Faults().Set("mini/login/login", {.kind = Fault::Kind::Truncate});
    std::string garbage;
    std::string truncated = "unset";
    bool truncatedSucceeded = false;
    HttpManager::Instance().Get1(
        "tool/time", [&](const std::string& b) { garbage = b; }, nullptr);
    HttpManager::Instance().Get1(
        "mini/login/login", [&](const std::string&) { truncatedSucceeded = true; },
        [&](const std::string& b) { truncated = b; });
    RunUntilIdle();
    EXPECT_EQ(garbage.size(), 22u);
    EXPECT_FALSE(truncatedSucceeded);
    // The body breaks off after the "data" key; fail gets this part and not an empty string.
    EXPECT_EQ(truncated, R"({"msg":"ok","code":200,"data":)");
}

TEST_F(HttpManagerTest, BytesVariantDeliversTheRawBody) {
    std::vector<std::uint8_t> bytes;
    // The callback's parameter type picks the overload of Get that delivers bytes instead of a
    // string.
    HttpManager::Instance().Get(
        Server().BaseUrl() + "mini/archives/mongoGetArchives?gameVersion=1",
        [&](const std::vector<std::uint8_t>& b) { bytes = b; }, nullptr);
    RunUntilIdle();
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[0], 0x1f);  // a gzip stream, passed on byte for byte
    EXPECT_EQ(Utility::Ecryption::GzipDecrypt(std::span<const std::uint8_t>(bytes)),
              R"({"archivesVersion":0,"archivesContent":""})");
}

// Bodies and content types as the server receives them, which the dev server does not echo.
class HttpManagerBodyTest : public testing::Test {
  protected:
    // Routes are added before Start, and the returned URL ends in a slash, so a path such as
    // "echo" can be appended directly.
    void SetUp() override {
        // Content type and body are joined by a bar, so an answer that begins with the bar means
        // that no content type was sent.
        _server.Routes().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        _server.Routes().Put("/put", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type"), "text/plain");
        });
        _server.Routes().Get("/forged", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("{}\n[error] OVSDK.Forged line" + std::string(1'000'000, ' ') + "}",
                            "text/plain");
        });
        _server.Routes().Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/forged", 301);
        });
        FrameworkConfig::Get().BaseUrl = _server.Start();
    }
    void RunUntilIdle() {
        // The transfers are finished first; the two frames after that let the world act on the
        // results.
        Net::NetworkService::Of(_world).Transport().PumpUntilIdle(10s);
        _world.AdvanceFrames(2);
    }

    // Members are destroyed in reverse order, so the world goes before the server its requests are
    // sent to.
    TestSupport::LoopbackHttpServer _server;
    Engine::World _world;
};

TEST_F(HttpManagerBodyTest, PostBodies) {
    std::string nullForm;
    std::string jsonForm;
    std::string rawBytes;
    std::string htmlForm;
    StringDictionary entries;
    entries["archivesVersion"] = "3";
    entries["gameVersion"] = "12";
    // No dictionary at all gives an empty body, not "{}" or "null".
    HttpManager::Instance().Post1(
        "echo", std::nullopt, [&](const std::string& b) { nullForm = b; }, nullptr);
    HttpManager::Instance().Post1(
        "echo", entries, [&](const std::string& b) { jsonForm = b; }, nullptr);
    HttpManager::Instance().Post5(
        "echo", {0x1f, 0x8b, 0x00}, [&](const std::string& b) { rawBytes = b; }, nullptr);
    HtmlForm form;
    // The value mixes multi-byte characters, a space and an ampersand. Each Chinese character
    // becomes three escaped UTF-8 bytes, the space %20 and the ampersand %26, which would
    // otherwise start a new field.
    form.AddField("name", "张 三&");
    HttpManager::Instance().Post2(
        "echo", form, [&](const std::string& b) { htmlForm = b; }, nullptr);
    RunUntilIdle();
    EXPECT_EQ(nullForm, "|");
    EXPECT_EQ(jsonForm, R"(|{"archivesVersion":"3","gameVersion":"12"})");
    // The explicit length of 4 is needed because the text ends in a zero byte, at which a plain
    // literal would be cut.
    EXPECT_EQ(rawBytes, std::string("|\x1f\x8b\x00", 4));
    EXPECT_EQ(htmlForm, "application/x-www-form-urlencoded|name=%E5%BC%A0%20%E4%B8%89%26");
}

TEST_F(HttpManagerBodyTest, AnswersAreQuotedShortAndOnOneLine) {
    TestSupport::LogCapture log;
    std::string body;
    HttpManager::Instance().Get1(
        "forged", [&](const std::string& b) { body = b; }, nullptr);
    RunUntilIdle();
    // 28 bytes up to the end of "line", a million spaces and the closing brace make 1000029.
    const std::size_t sent = 1'000'029;
    EXPECT_EQ(body.size(), sent) << "the caller still gets the whole answer";
    ASSERT_EQ(log.Count("HttpManager.Get.done"), 1);
    // A raw line break in an answer could pass for a log line of its own, so it must appear as a
    // backslash and an n, as checked below.
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find('\n'), std::string::npos);
        EXPECT_LT(line.text.size(), 500u);
    }
    EXPECT_TRUE(log.Contains("result:{}\\n[error] OVSDK.Forged line"));
    EXPECT_TRUE(log.Contains("... (" + std::to_string(sent) + " bytes) loop = 0"));
}

TEST_F(HttpManagerBodyTest, ARedirectEndsInFail) {
    bool succeeded = false;
    std::string failed = "unset";
    // The target of the redirect would answer with success, so a client that followed it would
    // call the first callback.
    HttpManager::Instance().Get1(
        "moved", [&](const std::string&) { succeeded = true; }, [&](const std::string& b) { failed = b; });
    RunUntilIdle();
    EXPECT_FALSE(succeeded);
    EXPECT_NE(failed, "unset");
}

TEST_F(HttpManagerBodyTest, PersonalAnswersAreNeverQuoted) {
    TestSupport::LogCapture log;
    StringDictionary form;
    form["realName"] = "张三";
    std::string body;
    HttpManager::Instance().PostPersonal(
        "echo", form, [&](const std::string& b) { body = b; }, nullptr);
    RunUntilIdle();
    // The route echoes the form, so the name is in both request and answer; the log may hold only
    // the size, here 22 bytes.
    EXPECT_EQ(body, R"(|{"realName":"张三"})") << "the caller gets the answer";
    EXPECT_FALSE(log.Contains("张三"));
    EXPECT_TRUE(
        log.Contains("echo result:<personal answer withheld, " + std::to_string(body.size()) + " bytes>"));
}

TEST_F(HttpManagerBodyTest, PutSendsItsFixedContentType) {
    std::string body;
    HttpManager::Instance().Put1(
        "put", [&](const std::string& b) { body = b; }, nullptr);
    RunUntilIdle();
    EXPECT_EQ(body, "text/json;charset=utf-8");
}

}  // namespace
}  // namespace OrventFramework
