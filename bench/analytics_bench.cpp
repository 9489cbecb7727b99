#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/net/network_service.h"
#include "services/bi/pellore_bi.h"
#include "services/context/fixed_sdk_context.h"
#include "services/rank/rank_manager.h"

namespace {

// Accepts loopback connections and answers each request with an accepted report, so the uploader's
// batches succeed and its queue stays short however long the benchmark runs.
class AcceptingServer final {
  public:
    AcceptingServer() {
        _socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(_socket, 64);
        socklen_t size = sizeof address;
        getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &size);
        _port = ntohs(address.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    ~AcceptingServer() {
        _stopping = true;
        shutdown(_socket, SHUT_RDWR);
        close(_socket);
        _thread.join();
    }
    AcceptingServer(const AcceptingServer&) = delete;
    AcceptingServer& operator=(const AcceptingServer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(_port); }

  private:
    void Serve() {
        while (!_stopping) {
            const int client = accept(_socket, nullptr, nullptr);
            if (client < 0) {
                continue;
            }
            std::string request;
            char buffer[4096];
            // A request is whole once its headers and the body their length announces are in.
            for (ssize_t got = 0; (got = read(client, buffer, sizeof buffer)) > 0;) {
                request.append(buffer, static_cast<std::size_t>(got));
                const auto end = request.find("\r\n\r\n");
                const auto length = request.find("Content-Length: ");
                if (end != std::string::npos &&
                    (length == std::string::npos ||
                     request.size() >= end + 4 + std::stoul(request.substr(length + 16)))) {
                    break;
                }
            }
            static constexpr char kAnswer[] =
                "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 24\r\nConnection: "
                "close\r\n\r\n"
                R"({"msg":"ok","code":200})"
                " ";
            [[maybe_unused]] const auto sent = write(client, kAnswer, sizeof kAnswer - 1);
            close(client);
        }
    }

    int _socket = -1;
    int _port = 0;
    std::atomic<bool> _stopping = false;
    std::thread _thread;
};

// One event recorded into the BI queue, with every thirtieth starting a signed upload; the frames
// that carry the uploads run outside the timing.
void BM_RecordBIEvent(benchmark::State& state) {
    Engine::Log::SetEnabled(false);
    AcceptingServer server;
    Engine::World world;
    OrventSDK::FixedSDKContext sdk;
    auto& bi = OrventSDK::PelloreBI::Instance();
    bi.Connect(sdk);
    bi.APIURL = server.Url();
    auto& transport = Net::NetworkService::Of(world).Transport();
    const OrventFramework::StringDictionary props{{"level", "12"}, {"coins", "340"}, {"scene", "finish"}};
    int recorded = 0;
    for (auto _ : state) {
        bi.SendEvent("level_win", props, 12, -1);
        if (++recorded % OrventSDK::PelloreBI::MaxDataCount == 0) {
            state.PauseTiming();
            do {
                world.Tick(1.0f / 60.0f);
            } while (transport.InFlight() > 0);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RecordBIEvent);

// The player's score merged into a board of 1,000 rows the player is not on, reaching the middle;
// each merge starts from a fresh copy made (and the last one freed) outside the timing.
void BM_MergeScoreIntoBoard(benchmark::State& state) {
    using OrventSDK::RankManager;
    RankManager::RankData board;
    board.userInfo.openId = "player-self";
    for (int i = 0; i < 1000; ++i) {
        board.rankList.push_back({.value = std::to_string(100000 - i * 7),
                                  .openId = "player-" + std::to_string(i),
                                  .userName = "玩家" + std::to_string(i),
                                  .avatar = "http://127.0.0.1/avatar/" + std::to_string(i) + ".png",
                                  .rank = i + 1});
    }
    RankManager::RankData merged;
    for (auto _ : state) {
        state.PauseTiming();
        merged = board;
        state.ResumeTiming();
        RankManager::RetSortData(96500, merged);
        benchmark::DoNotOptimize(merged.userInfo.rank);
    }
}
BENCHMARK(BM_MergeScoreIntoBoard);

}  // namespace
