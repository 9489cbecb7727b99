/*
 * Times a burst of requests against a dev server the benchmark starts itself, and the parsing of
 * one login answer. Both benchmarks draw on the settings loaded from the default path, and the
 * process aborts if those do not load. The first queues its requests through the shared
 * HttpManager, then alternates transport pumps and world ticks until the callbacks have counted
 * every request. The second builds its answer text beforehand and times the parsing alone.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "framework/bootstrap/framework_config.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/net/network_service.h"
#include "publisher_devserver/publisher_dev_server.h"
#include "services/vocabulary/data_struct.h"
#include "services/web_client/http_manager.h"

namespace {

using OrventSDK::DevServer::DevServerSettings;
using OrventSDK::DevServer::PublisherDevServer;

DevServerSettings ShippedSettings() {
    std::string error;
    auto settings = DevServerSettings::Load(DevServerSettings::DefaultPath(), error);
    if (!settings) {
        std::abort();
    }
    // Dereferencing gives an lvalue, so without the move the return would copy the settings.
    return std::move(*settings);
}

// 200 requests started in one frame, then frames until every answer is in. The frame loop must
// never wait on the network: "max_frame_ms" is the longest frame seen (the budget is 2 ms) and
// "max_pump_ms" the longest the transport took within one.
void BM_ConcurrentRequestsWhileTicking(benchmark::State& state) {
    Engine::Log::SetEnabled(false);
    PublisherDevServer server({.settings = ShippedSettings()});
    server.Start();
    // Both maxima live outside the loop, so they cover the worst frame of all iterations, not an
    // average.
    double maxFrameMs = 0.0;
    double maxPumpMs = 0.0;
    int completed = 0;
    int frames = 0;
    for (auto _ : state) {
        Engine::World world;
        OrventFramework::FrameworkConfig::Get().BaseUrl = server.BaseUrl();
        int answered = 0;
        int failed = 0;
        for (int i = 0; i < 200; ++i) {
            OrventFramework::HttpManager::Instance().Get1(
                "mini/login/login?dataVersion=0&gameVersion=1&newArchiveVersion=1",
                [&answered](const std::string&) { ++answered; }, [&failed](const std::string&) { ++failed; },
                OrventFramework::HttpHeaders{{"openid", "bench-" + std::to_string(i)}});
        }
        // The transport is pumped by hand first so its share of the frame shows on its own.
        auto& transport = Net::NetworkService::Of(world).Transport();
        // Bounds the wait: a request that never calls back would otherwise keep the loop running
        // forever.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (answered + failed < 200 && std::chrono::steady_clock::now() < deadline) {
            const auto start = std::chrono::steady_clock::now();
            transport.Pump();
            const auto pumped = std::chrono::steady_clock::now();
            world.Tick(1.0f / 60.0f);
            const auto end = std::chrono::steady_clock::now();
            // The frame runs from before the hand pump to after the tick, so a 0.3 ms pump and a
            // 0.5 ms tick count as 0.8 ms. The sleep below falls outside both maxima.
            maxFrameMs = std::max(maxFrameMs, std::chrono::duration<double, std::milli>(end - start).count());
            maxPumpMs =
                std::max(maxPumpMs, std::chrono::duration<double, std::milli>(pumped - start).count());
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        completed += answered;
        // Failures end the wait too, so 198 answers and 2 failures land here at once. After a
        // timeout the failed count can be 0.
        if (answered < 200) {
            state.SkipWithError(
                ("not every request completed: " + std::to_string(failed) + " failed").c_str());
            // SkipWithError does not leave the loop by itself.
            break;
        }
    }
    state.counters["max_frame_ms"] = maxFrameMs;
    state.counters["max_pump_ms"] = maxPumpMs;
    // Averaged over the iterations: five full rounds add up to 1000 answers and report 200.
    state.counters["completed"] = benchmark::Counter(completed, benchmark::Counter::kAvgIterations);
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    server.Stop();
}
BENCHMARK(BM_ConcurrentRequestsWhileTicking)->Unit(benchmark::kMillisecond)->Iterations(5);

// The full online-configuration answer as the dev server sends it, parsed into its records
// (budget: under 50 us).
void BM_ParseOnlineConfiguration(benchmark::State& state) {
    const auto settings = ShippedSettings();
    nlohmann::ordered_json data;
    data["archivesVersion"] = 3;
    data["gameConfig"] = settings.login.at("gameConfig");
    data["adConfig"] = settings.login.at("adConfig");
    data["userTag"] = "dev-0123456789ab";
    const std::string answer = nlohmann::ordered_json{{"code", 200}, {"msg", "ok"}, {"data", data}}.dump();
    for (auto _ : state) {
        auto parsed = OrventSDK::ParseRecord<OrventSDK::DataStruct::LoginRepon>(answer);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * answer.size()));
}
BENCHMARK(BM_ParseOnlineConfiguration)->Unit(benchmark::kMicrosecond);

}  // namespace
