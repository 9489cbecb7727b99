/*
 * Downloads from a loopback server through the assets manager and checks results, progress,
 * failures and cancellation. A request goes out on the call itself, the transport collects the
 * answer, and frames of the world hand it to the waiting routine, which fills the result and runs
 * the callback. Tests therefore have to both pump the transport and tick the world before looking
 * at results.
 */
#include "framework/services/assets_manager.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "framework/bootstrap/coroutine_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/net/network_service.h"
#include "support/log_capture.h"
#include "support/loopback_http_server.h"

namespace OrventFramework {
namespace {

using namespace std::chrono_literals;

class AssetsManagerTest : public testing::Test {
  protected:
    void SetUp() override {
        _server.Routes().Get("/file.bin", [](const httplib::Request&, httplib::Response& res) {
            // The length is given explicitly because the content starts with a zero byte, which
            // would otherwise end the string at once.
            res.set_content(std::string("\x00\x01zip", 5), "application/octet-stream");
        });
        _server.ServeInHalves("/halves", 1000, 500ms);
        _server.Routes().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("gone", "text/plain");
        });
        // Routes are in place before the server starts. The tests append bare names such as
        // "file.bin" to this base, so it has to end in a slash.
        _base = _server.Start();
    }

    // Lets the answers in, then runs the frames that hand them to the routines.
    void RunUntilIdle() {
        Net::NetworkService::Of(_world).Transport().PumpUntilIdle(10s);
        _world.AdvanceFrames(2);
    }

    TestSupport::LoopbackHttpServer _server;
    std::string _base;
    // Declared after the server, so the world and its network service are destroyed while the
    // server is still there.
    Engine::World _world;
};

TEST_F(AssetsManagerTest, DownloadsAFileAndReportsProgressWhileItRuns) {
    TestSupport::LogCapture log;
    std::vector<LoadWebFileResult> done;
    std::vector<float> progress;
    auto result = AssetsManager::Instance().LoadWebFile(_base + "file.bin",
                                                        [&](LoadWebFileResult& r) { done.push_back(r); });
    // Can be attached after the call has returned, because progress is reported from later frames.
    result->onProgressChange = [&](float p) { progress.push_back(p); };
    EXPECT_EQ(log.Count("OVFM.AssetsManager init"), 1);
    EXPECT_TRUE(log.Contains("OVFM.+++++++++TimeOut:5"));
    _world.Tick(1.0f / 60.0f);
    RunUntilIdle();

    ASSERT_EQ(done.size(), 1u);
    EXPECT_TRUE(done[0].success);
    // The text keeps the zero byte and has the same five bytes as the data below, so binary
    // content is not cut short.
    EXPECT_EQ(done[0].text, std::string("\x00\x01zip", 5));
    EXPECT_EQ(done[0].data, (std::vector<std::uint8_t>{0, 1, 'z', 'i', 'p'}));
    EXPECT_TRUE(done[0].url.empty());
    EXPECT_FLOAT_EQ(result->progress, 1.0f);
    EXPECT_FALSE(progress.empty());
}

TEST_F(AssetsManagerTest, ProgressFollowsTheBytesThatArrived) {
    std::vector<float> progress;
    auto result = AssetsManager::Instance().LoadWebFile(_base + "halves", nullptr);
    result->onProgressChange = [&](float p) { progress.push_back(p); };
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    // Waits in real time because the server's pause between the halves is real. Each tick gives
    // the routine a chance to see the progress, and the deadline ends the loop if the download
    // stalls.
    while (result->progress < 1.0f && std::chrono::steady_clock::now() < deadline) {
        _world.Tick(1.0f / 60.0f);
        std::this_thread::sleep_for(2ms);
    }
    // An exact comparison works here, as 0.5 has an exact float form and the server stops at
    // precisely half of the bytes.
    EXPECT_NE(std::find(progress.begin(), progress.end(), 0.5f), progress.end())
        << "half, while the rest is on its way";
    EXPECT_FLOAT_EQ(result->progress, 1.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

TEST_F(AssetsManagerTest, ErrorStatusesAndRefusedConnectionsAreFailures) {
    std::vector<LoadWebFileResult> done;
    auto keep = [&](LoadWebFileResult& r) { done.push_back(r); };
    AssetsManager::Instance().LoadWebFile(_base + "missing", keep);
    // A port nobody listens on: the server's own, once it is gone, would race; port 1 is never served.
    AssetsManager::Instance().LoadWebFile("http://127.0.0.1:1/file", keep);
    // A download without a callback is allowed. It succeeds, so if it reached keep by mistake,
    // both the size and the failure checks below would notice.
    AssetsManager::Instance().LoadWebFile(_base + "file.bin", nullptr);
    RunUntilIdle();
    ASSERT_EQ(done.size(), 2u);
    for (const LoadWebFileResult& result : done) {
        EXPECT_FALSE(result.success);
    }
}

TEST_F(AssetsManagerTest, ADownloadWhoseRunnerIsGoneNeverCallsBack) {
    int calls = 0;
    AssetsManager::Instance().LoadWebFile(_base + "file.bin", [&](LoadWebFileResult&) { ++calls; });
    // Already in flight before a single tick, so there is something to cancel when the runner
    // goes.
    EXPECT_EQ(Net::NetworkService::Of(_world).Transport().InFlight(), 1);
    // The routine lives on the runner's object, so destroying that object ends the routine and,
    // with it, the request.
    _world.Destroy(CoroutineManager::Instance().GetRunObject().GetGameObject());
    _world.Tick(1.0f / 60.0f);
    EXPECT_EQ(Net::NetworkService::Of(_world).Transport().InFlight(), 0) << "the exchange is cancelled";
    // Pumps once more so that a late answer would have its chance to raise the count.
    RunUntilIdle();
    EXPECT_EQ(calls, 0);
}

TEST_F(AssetsManagerTest, StreamingAssetsLiveBesideTheOtherAssets) {
    const std::string folder = AssetsManager::Instance().GetStreamingAssetsPath();
    EXPECT_EQ(folder, (_world.GetResources().AssetDirectory() / "StreamingAssets").string() + "/");
    // The relative path is appended as it is, which is why the folder itself ends in a slash.
    EXPECT_EQ(AssetsManager::Instance().GetStreamingAssetsPath("a/b.txt"), folder + "a/b.txt");
}

}  // namespace
}  // namespace OrventFramework
