#include "services/web_client/http_manager.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "framework/bootstrap/framework_config.h"
#include "platform/engine/world.h"
#include "platform/net/network_service.h"
#include "support/log_capture.h"
#include "support/loopback_http_server.h"

namespace OrventFramework {
namespace {

using namespace std::chrono_literals;

class HttpManagerTest : public testing::Test {
protected:
    void SetUp() override {
        auto& routes = _server.Routes();
        routes.Get("/tool/time", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"code":200,"msg":"ok","data":"1700000000000"})", "application/json");
        });
        routes.Get("/broken", [this](const httplib::Request&, httplib::Response& res) {
            ++_brokenHits;
            res.status = 500;
            res.set_content(R"({"code":500,"msg":"down"})", "application/json");
        });
        routes.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(1500ms);
            res.set_content("late", "text/plain");
        });
        routes.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        routes.Put("/put", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type"), "text/plain");
        });
        FrameworkConfig::Get().BaseUrl = _server.Start();
    }

    void TearDown() override { FrameworkConfig::Reset(); }

    // Frames until the network is idle; the clock only matters for retries, which follow at once.
    void RunUntilIdle() {
        auto& transport = Net::NetworkService::Of(_world).Transport();
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        do {
            _world.Tick(1.0f / 60.0f);
            std::this_thread::sleep_for(1ms);
        } while (transport.InFlight() > 0 && std::chrono::steady_clock::now() < deadline);
        _world.Tick(1.0f / 60.0f);
    }

    TestSupport::LoopbackHttpServer _server;
    Engine::World _world;
    std::atomic<int> _brokenHits{0};
};

TEST_F(HttpManagerTest, GetSucceedsAndLogsTheExchange) {
    TestSupport::LogCapture log;
    std::string body;
    HttpManager::Instance().Get1("tool/time", [&](const std::string& b) { body = b; }, nullptr);
    RunUntilIdle();
    EXPECT_EQ(body, R"({"code":200,"msg":"ok","data":"1700000000000"})");
    const std::string url = FrameworkConfig::Get().BaseUrl + "tool/time";
    EXPECT_TRUE(log.Contains("OVFM.HttpManager.Get.done = " + url + " result:" + body + " loop = 0"));
    EXPECT_FALSE(log.Contains("HttpManager.Get.url"));  // no header dictionary, no header line
}

TEST_F(HttpManagerTest, HeaderDictionaryIsLoggedAsCompactJson) {
    TestSupport::LogCapture log;
    HttpHeaders headers;
    headers["Content-Type"] = "application/json";
    headers["channel"] = "wx";
    HttpManager::Instance().Post3("echo", "{}", nullptr, nullptr, headers);
    RunUntilIdle();
    EXPECT_TRUE(log.Contains("OVFM.HttpManager.Get.url = " + FrameworkConfig::Get().BaseUrl +
                             R"(echo header:{"Content-Type":"application/json","channel":"wx"})"));
    EXPECT_TRUE(log.Contains("OVFM.HttpManager.Post.done = " + FrameworkConfig::Get().BaseUrl +
                             "echo result:application/json|{}"));
}

TEST_F(HttpManagerTest, ServerErrorBodyReachesFailUnchanged) {
    std::string failed = "unset";
    bool succeeded = false;
    HttpManager::Instance().Get(FrameworkConfig::Get().BaseUrl + "broken", [&](const std::string&) { succeeded = true; },
                                [&](const std::string& b) { failed = b; });
    RunUntilIdle();
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(failed, R"({"code":500,"msg":"down"})");
}

TEST_F(HttpManagerTest, AttemptBudget) {
    const struct {
        int loop;
        int attempts;
    } cases[] = {{-1, 1}, {0, 1}, {1, 1}, {5, 5}};
    for (const auto& c : cases) {
        _brokenHits = 0;
        int failCalls = 0;
        HttpManager::Instance().Get1("broken", nullptr, [&](const std::string&) { ++failCalls; }, std::nullopt,
                                     c.loop);
        RunUntilIdle();
        EXPECT_EQ(_brokenHits, c.attempts) << "loop " << c.loop;
        EXPECT_EQ(failCalls, 1) << "loop " << c.loop;
    }
}

TEST_F(HttpManagerTest, DeadServerGetsEveryAttemptAndOneFailure) {
    TestSupport::LogCapture log;
    std::string failed = "unset";
    int failCalls = 0;
    HttpManager::Instance().Get("http://127.0.0.1:1/nothing", HttpManager::TextCallback{}, [&](const std::string& b) {
        failed = b;
        ++failCalls;
    }, std::nullopt, 5);
    RunUntilIdle();
    EXPECT_EQ(failCalls, 1);
    EXPECT_EQ(failed, "");
    EXPECT_EQ(log.Count("HttpManager.Get.done = http://127.0.0.1:1/nothing result: loop = "), 5);
    EXPECT_TRUE(log.Contains("result: loop = 0"));
}

TEST_F(HttpManagerTest, ZeroTimeoutMeansTheConfiguredDefault) {
    FrameworkConfig::Get().HttpTimeout = 1;
    bool failed = false;
    HttpManager::Instance().Get1("slow", nullptr, [&](const std::string&) { failed = true; });
    RunUntilIdle();
    EXPECT_TRUE(failed);

    std::string body;
    HttpManager::Instance().Get1("slow", [&](const std::string& b) { body = b; }, nullptr, std::nullopt, 1, 3);
    RunUntilIdle();
    EXPECT_EQ(body, "late");
}

TEST_F(HttpManagerTest, PostBodies) {
    std::string nullForm;
    std::string jsonForm;
    std::string rawBytes;
    std::string htmlForm;
    StringDictionary entries;
    entries["archivesVersion"] = "3";
    entries["gameVersion"] = "12";
    HttpManager::Instance().Post1("echo", std::nullopt, [&](const std::string& b) { nullForm = b; }, nullptr);
    HttpManager::Instance().Post1("echo", entries, [&](const std::string& b) { jsonForm = b; }, nullptr);
    HttpManager::Instance().Post5("echo", {0x1f, 0x8b, 0x00}, [&](const std::string& b) { rawBytes = b; }, nullptr);
    HtmlForm form;
    form.AddField("name", "张 三&");
    HttpManager::Instance().Post2("echo", form, [&](const std::string& b) { htmlForm = b; }, nullptr);
    RunUntilIdle();
    EXPECT_EQ(nullForm, "|");
    EXPECT_EQ(jsonForm, R"(|{"archivesVersion":"3","gameVersion":"12"})");
    EXPECT_EQ(rawBytes, std::string("|\x1f\x8b\x00", 4));
    EXPECT_EQ(htmlForm, "application/x-www-form-urlencoded|name=%E5%BC%A0%20%E4%B8%89%26");
}

TEST_F(HttpManagerTest, PutSendsItsFixedContentType) {
    std::string body;
    HttpManager::Instance().Put1("put", [&](const std::string& b) { body = b; }, nullptr);
    RunUntilIdle();
    EXPECT_EQ(body, "text/json;charset=utf-8");
}

TEST_F(HttpManagerTest, StoppedRequestNeverCallsBack) {
    bool called = false;
    const Engine::RoutineHandle handle = HttpManager::Instance().Get1(
        "tool/time", [&](const std::string&) { called = true; }, [&](const std::string&) { called = true; });
    handle.Stop();
    RunUntilIdle();
    EXPECT_FALSE(called);
    EXPECT_EQ(Net::NetworkService::Of(_world).Transport().InFlight(), 0);
}

TEST_F(HttpManagerTest, BytesVariantDeliversTheRawBody) {
    std::vector<std::uint8_t> bytes;
    HttpManager::Instance().Get(FrameworkConfig::Get().BaseUrl + "put", [&](const std::vector<std::uint8_t>& b) { bytes = b; },
                                nullptr);
    RunUntilIdle();
    // GET on a PUT-only route answers 404: the bytes callback must not see it.
    EXPECT_TRUE(bytes.empty());
    HttpManager::Instance().Get(FrameworkConfig::Get().BaseUrl + "tool/time",
                                [&](const std::vector<std::uint8_t>& b) { bytes = b; }, nullptr);
    RunUntilIdle();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), R"({"code":200,"msg":"ok","data":"1700000000000"})");
}

}  // namespace
}  // namespace OrventFramework
