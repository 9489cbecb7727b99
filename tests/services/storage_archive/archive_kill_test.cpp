// Kills a writing "device" at random moments and checks after each restart that nothing it
// acknowledged is lost: every key is in its store, and in its pool or on the server.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "framework/bootstrap/framework_config.h"
#include "framework/bootstrap/game_loader.h"
#include "platform/engine/preferences_store.h"
#include "services/storage_archive/archive_fixture.h"
#include "services/storage_archive/storager_manager.h"
#include "support/log_capture.h"

namespace OrventSDK {
namespace {

using namespace std::chrono_literals;

constexpr const char* kDirVariable = "VARNEX_ARCHIVE_KILL_DIR";
constexpr const char* kUrlVariable = "VARNEX_ARCHIVE_KILL_URL";
constexpr const char* kFdVariable = "VARNEX_ARCHIVE_KILL_FD";
constexpr const char* kStartVariable = "VARNEX_ARCHIVE_KILL_START";
constexpr const char* kPlayer = "killed-player";

// The child side: a device that writes keys, reporting each once the store has taken it, with
// uploads in flight, until it is killed.
TEST(ArchiveKillChild, WritesUntilKilled) {
    const char* dir = std::getenv(kDirVariable);
    if (dir == nullptr) {
        GTEST_SKIP() << "runs only as the child of ArchiveKillTest";
    }
    const int fd = std::atoi(std::getenv(kFdVariable));
    int next = std::atoi(std::getenv(kStartVariable));
    Engine::World world({.dataDirectory = dir});
    OrventFramework::FrameworkConfig::Get().BaseUrl = std::getenv(kUrlVariable);
    OrventFramework::GameLoader::FindOrCreate(world);
    FixedSDKContext sdk;
    sdk.openId = kPlayer;
    TestSupport::FetchLoginData(sdk);
    ArchivesManager::Instance().Init(sdk);
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string key = "kill_" + std::to_string(next++);
        StoragerManager::Instance().SetInt(key, next);
        const std::string line = key + "\n";
        ASSERT_EQ(write(fd, line.data(), line.size()), static_cast<ssize_t>(line.size()));
        if (next % 4 == 0) {
            ArchivesManager::Instance().Flash();
        }
        world.Tick(1.0f / 60.0f);
    }
}

class ArchiveKillTest : public TestSupport::ArchiveTest {
  protected:
    // Starts the child, kills it `lifetime` after its first write, and returns the keys it acknowledged.
    std::set<std::string> RunAndKill(int start, std::chrono::milliseconds lifetime) {
        int pipeEnds[2];
        EXPECT_EQ(pipe(pipeEnds), 0);
        const std::string dir = DeviceFolder("killed").string();
        const pid_t child = fork();
        if (child == 0) {
            close(pipeEnds[0]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            setenv(kDirVariable, dir.c_str(), 1);
            setenv(kUrlVariable, Server().BaseUrl().c_str(), 1);
            setenv(kFdVariable, std::to_string(pipeEnds[1]).c_str(), 1);
            setenv(kStartVariable, std::to_string(start).c_str(), 1);
            execl("/proc/self/exe", "archive-kill-child", "--gtest_filter=ArchiveKillChild.WritesUntilKilled",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeEnds[1]);
        // The lifetime counts from the child's first acknowledged write, so a slow start (a
        // sanitizer build on a busy machine) still leaves it time to write before the kill.
        pollfd firstWrite{pipeEnds[0], POLLIN, 0};
        poll(&firstWrite, 1, 20000);
        std::this_thread::sleep_for(lifetime);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        std::set<std::string> acknowledged;
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
        close(pipeEnds[0]);
        for (std::size_t begin = 0, end; (end = text.find('\n', begin)) != std::string::npos;
             begin = end + 1) {
            acknowledged.insert(text.substr(begin, end - begin));
        }
        return acknowledged;
    }
};

TEST_F(ArchiveKillTest, KilledDevicesLoseNoAcknowledgedWrite) {
    std::mt19937 random(20261223u);
    std::uniform_int_distribution<int> lifetimeMs(20, 90);
    std::set<std::string> written;
    for (int run = 0; run < 50; ++run) {
        const auto acknowledged = RunAndKill(run * 10000, std::chrono::milliseconds(lifetimeMs(random)));
        written.insert(acknowledged.begin(), acknowledged.end());

        TestSupport::LogCapture log;
        const auto store = Engine::PreferencesStore::OpenInDirectory(DeviceFolder("killed"));
        ASSERT_TRUE(store->IsPersistent()) << "run " << run;
        ASSERT_TRUE(log.Lines().empty()) << "run " << run << ": " << log.Lines().front().text;
        const std::string mirror = store->GetString(ArchivesManager::CacheKey);
        const auto pool = mirror.empty() ? nlohmann::json::object() : nlohmann::json::parse(mirror);
        const auto server = ServerEntries(kPlayer);
        for (const std::string& key : written) {
            ASSERT_TRUE(store->HasKey(key)) << key << " run " << run;
            ASSERT_TRUE(pool.contains(key) || server.contains(key)) << key << " run " << run;
        }
    }
    EXPECT_GE(written.size(), 50u);  // every run wrote before it was killed
}

}  // namespace
}  // namespace OrventSDK
