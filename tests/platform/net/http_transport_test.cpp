/*
 * Exercises the HTTP transport against a loopback server whose routes answer well, badly, slowly
 * or without end. The transport does not block on `Send`: a request goes out, `Pump` moves it
 * along, and its callback receives the outcome during pumping. Most tests hide this behind
 * `Exchange`, while those about progress, cancelling and nested sends drive the transport
 * themselves. Failures arrive as an ordinary response with an error text and not as an exception.
 */
#include "platform/net/http_transport.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "support/log_capture.h"
#include "support/loopback_http_server.h"

namespace Net {
namespace {

using namespace std::chrono_literals;

// Gives each test its own server and transport, so no request or answer carries over from one test
// to the next.
class HttpTransportTest : public testing::Test {
  protected:
    void SetUp() override {
        auto& routes = _server.Routes();
        routes.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hi", "text/plain");
        });
        routes.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content(R"({"code":500,"msg":"down"})", "application/json");
        });
        routes.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            // Longer than the 1 s time-out used against this route, and long enough for a few
            // pumps to finish before the answer.
            std::this_thread::sleep_for(2s);
            res.set_content("late", "text/plain");
        });
        routes.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Joins type, `channel` header and body with bars. A missing header leaves its place
            // empty, so an untyped post of "raw" comes back as "||raw".
            res.set_content(
                req.get_header_value("Content-Type") + "|" + req.get_header_value("channel") + "|" + req.body,
                "text/plain");
        });
        routes.Put("/put", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.method + "|" + req.get_header_value("Content-Type"), "text/plain");
        });
        // A hostile server: a body that never ends, until the client hangs up.
        routes.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
                const std::string chunk(64 * 1024, 'x');
                // False once the client has closed the connection, which ends the stream.
                return sink.write(chunk.data(), chunk.size());
            });
        });
        routes.Get("/moved",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello", 302); });
        // Announces 1000 bytes and sends them as two halves of 500 with a second between, which
        // leaves time to observe a half-finished transfer.
        _server.ServeInHalves("/halves", 1000, 1s);
        _base = _server.Start();
    }

    // Sends one request and pumps until it has ended, for 10 s at most. The callback writes to a
    // local variable, so it has to run before this returns. If it did not, the test is marked as
    // failed and gets an empty response, which lets its remaining checks run.
    HttpResponse Exchange(HttpRequest request) {
        std::optional<HttpResponse> answer;
        _transport.Send(std::move(request), [&](const HttpResponse& response) { answer = response; });
        _transport.PumpUntilIdle(10s);
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(HttpResponse{});
    }

    TestSupport::LoopbackHttpServer _server;
    std::string _base;
    // Declared after the server and so destroyed before it: a request still in flight at the end
    // of a test goes away while the server exists.
    HttpTransport _transport;
};

TEST_F(HttpTransportTest, GetDeliversTheBody) {
    const HttpResponse response = Exchange({.url = _base + "hello"});
    EXPECT_TRUE(response.Succeeded());
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "hi");
}

// A status of 500 counts as a failure, yet the body stays readable, so a caller can still use the
// service's own message.
TEST_F(HttpTransportTest, ServerErrorFailsButKeepsTheBody) {
    const HttpResponse response = Exchange({.url = _base + "broken"});
    EXPECT_FALSE(response.Succeeded());
    EXPECT_EQ(response.status, 500);
    EXPECT_EQ(response.body, R"({"code":500,"msg":"down"})");
}

TEST_F(HttpTransportTest, PostSendsBodyAndHeadersWithoutAFormDefault) {
    const HttpResponse typed =
        Exchange({.method = "POST",
                  .url = _base + "echo",
                  .headers = {{"Content-Type", "application/json"}, {"channel", "android"}},
                  .body = R"({"a":"1"})"});
    EXPECT_EQ(typed.body, R"(application/json|android|{"a":"1"})");
    // No type is given here, and none may be added: HTTP clients often label such a body as form
    // data.
    const HttpResponse untyped = Exchange({.method = "POST", .url = _base + "echo", .body = "raw"});
    EXPECT_EQ(untyped.body, "||raw");
}

TEST_F(HttpTransportTest, PutWithoutBody) {
    const HttpResponse response = Exchange(
        {.method = "PUT", .url = _base + "put", .headers = {{"Content-Type", "text/json;charset=utf-8"}}});
    EXPECT_EQ(response.body, "PUT|text/json;charset=utf-8");
}

TEST_F(HttpTransportTest, TransportFailuresReportAnError) {
    HttpResponse refused = Exchange({.url = "http://127.0.0.1:1/nothing"});
    EXPECT_FALSE(refused.Succeeded());
    EXPECT_FALSE(refused.error.empty());
    // Zero marks an exchange that never got an HTTP status, unlike a refusal by the server itself.
    EXPECT_EQ(refused.status, 0);

    HttpResponse timedOut = Exchange({.url = _base + "slow", .timeoutSeconds = 1});
    EXPECT_FALSE(timedOut.Succeeded());
    EXPECT_FALSE(timedOut.error.empty());
}

TEST_F(HttpTransportTest, LocalFilesReadLikeFoundPagesAndOtherProtocolsAreRefused) {
    const auto file = std::filesystem::temp_directory_path() / "varnex-transport-file.txt";
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is requested.
    std::ofstream(file) << "local";
    const HttpResponse local = Exchange({.url = "file://" + file.string()});
    EXPECT_TRUE(local.Succeeded());
    EXPECT_EQ(local.body, "local");
    std::filesystem::remove(file);
    EXPECT_FALSE(Exchange({.url = "file://" + file.string()}).Succeeded()) << "a missing file";
    EXPECT_FALSE(Exchange({.url = "ftp://127.0.0.1:1/x"}).Succeeded());
}

TEST_F(HttpTransportTest, AnswersBeyondTheBodyLimitFailWithoutTheirBody) {
    TestSupport::LogCapture log;
    const HttpResponse endless = Exchange({.url = _base + "endless"});
    EXPECT_FALSE(endless.Succeeded());
    // With no limit in the request the default one applies. The answer is dropped whole and not
    // handed over in part, so a caller cannot mistake a truncated body for a complete one.
    EXPECT_EQ(endless.error, "the answer is larger than " + std::to_string(DefaultMaxBodyBytes) + " bytes");
    EXPECT_TRUE(endless.body.empty());
    EXPECT_TRUE(log.Contains(_base + "endless: the answer is larger than"));

    // The body is 1000 bytes long: a limit of 999 refuses it and a limit of 1000 lets it through,
    // so the limit itself is still allowed.
    const HttpResponse announced = Exchange({.url = _base + "halves", .maxBodyBytes = 999});
    EXPECT_FALSE(announced.Succeeded()) << "a promised length beyond the limit";
    EXPECT_TRUE(announced.body.empty());
    EXPECT_TRUE(Exchange({.url = _base + "halves", .maxBodyBytes = 1000}).Succeeded());

    const auto file = std::filesystem::temp_directory_path() / "varnex-transport-large.txt";
    std::ofstream(file) << std::string(100, 'z');
    // Local files obey the same limit: 100 bytes against 99.
    EXPECT_FALSE(Exchange({.url = "file://" + file.string(), .maxBodyBytes = 99}).Succeeded());
    std::filesystem::remove(file);
}

TEST_F(HttpTransportTest, ARedirectIsAFailureWithALogLine) {
    TestSupport::LogCapture log;
    const HttpResponse moved = Exchange({.url = _base + "moved"});
    EXPECT_FALSE(moved.Succeeded());
    // The status is the redirect's own. Had it been followed to `/hello`, this would be 200.
    EXPECT_EQ(moved.status, 302);
    EXPECT_EQ(moved.error, "redirect 302 not followed");
    EXPECT_TRUE(log.Contains(_base + "moved: redirect 302 not followed"));
}

TEST_F(HttpTransportTest, ProgressCountsTheBodyAsItArrives) {
    // A request may go without a callback; its id is enough to follow it.
    const RequestId id = _transport.Send({.url = _base + "halves"}, nullptr);
    ASSERT_TRUE(_transport.Progress(id).has_value());
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    TransferProgress progress;
    // Polling every 5 ms falls many times into the one-second gap between the halves, so the loop
    // stops at exactly 500 bytes. The deadline ends it should the first half never come.
    while (progress.received < 500 && std::chrono::steady_clock::now() < deadline) {
        _transport.Pump();
        // An exchange that has ended has no progress, and the default value stands in for it.
        progress = _transport.Progress(id).value_or(TransferProgress{});
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(progress.received, 500);
    EXPECT_EQ(progress.expected, 1000);
    _transport.PumpUntilIdle(10s);
    EXPECT_FALSE(_transport.Progress(id).has_value()) << "an ended exchange";
}

TEST_F(HttpTransportTest, CancelledRequestNeverCallsBack) {
    bool called = false;
    const RequestId id =
        _transport.Send({.url = _base + "hello"}, [&](const HttpResponse&) { called = true; });
    _transport.Cancel(id);
    // Cancelling takes effect at once, without a pump. The pumping that follows shows that no late
    // answer reaches the callback.
    EXPECT_EQ(_transport.InFlight(), 0);
    _transport.PumpUntilIdle(1s);
    EXPECT_FALSE(called);
}

// The second request is added while the transport is delivering the first, so its bookkeeping has
// to bear a change during a callback, and `PumpUntilIdle` has to wait for the newcomer too.
TEST_F(HttpTransportTest, CallbackMaySendTheNextRequest) {
    std::string second;
    _transport.Send({.url = _base + "hello"}, [&](const HttpResponse&) {
        _transport.Send({.url = _base + "hello"},
                        [&](const HttpResponse& response) { second = response.body; });
    });
    _transport.PumpUntilIdle(10s);
    EXPECT_EQ(second, "hi");
}

TEST_F(HttpTransportTest, PumpReturnsWhileTheServerIsStillAnswering) {
    bool answered = false;
    _transport.Send({.url = _base + "slow"}, [&](const HttpResponse&) { answered = true; });
    // Five pumps take far less than the two seconds the server sleeps.
    for (int i = 0; i < 5; ++i) {
        _transport.Pump();
    }
    // A blocking pump would only come back with the answer in hand.
    EXPECT_FALSE(answered);
    EXPECT_EQ(_transport.InFlight(), 1);
}

}  // namespace
}  // namespace Net
