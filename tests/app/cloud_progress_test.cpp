// Two installs of the game, each with its own data folder, signed in as one player against the dev
// server: progress goes up from one and comes down on the other, and nothing the game stored is
// lost when a device goes away mid-upload or the service is down for a while.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "app/game_scene.h"
#include "framework/bootstrap/framework_config.h"
#include "game/game_controller.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/hosts/android_bridge.h"
#include "platform/hosts/desktop_android_shell.h"
#include "platform/net/network_service.h"
#include "publisher_devserver/publisher_dev_server.h"
#include "screens/loading/loading_scene.h"
#include "screens/menu/main_menu_behavior.h"
#include "sdk/config/platform_configs.h"
#include "support/advance_until.h"
#include "support/log_capture.h"

namespace Varnex {
namespace {

using OrventSDK::DevServer::DevServerSettings;
using OrventSDK::DevServer::Fault;
using OrventSDK::DevServer::PublisherDevServer;

// Both devices sign in under this name and ServerInt looks the archive up by it, so the two uses
// must agree.
constexpr const char* Player = "cloud-player";

class CloudProgressTest : public testing::Test {
  protected:
    void SetUp() override {
        _root =
            std::filesystem::temp_directory_path() /
            ("varnex-cloud-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(_root);
        std::string error;
        auto settings = DevServerSettings::Load(DevServerSettings::DefaultPath(), error);
        ASSERT_TRUE(settings) << error;
        server = std::make_unique<PublisherDevServer>(
            PublisherDevServer::Options{.settings = std::move(*settings)});
        // Start answers the port it listens on, so a value above 0 means that the server is up.
        ASSERT_GT(server->Start(), 0);
        OrventFramework::FrameworkConfig::Get().BaseUrl = server->BaseUrl();
        // As the desktop deployment has it.
        OrventSDK::AndroidConfig::Get().IsArchive = true;
    }
    void TearDown() override {
        // The world goes before the server stops, so no device is left talking to a server that is
        // gone.
        world.reset();
        server->Stop();
        std::filesystem::remove_all(_root);
    }

    // The game starting on the device's data folder, up to its idle main menu.
    void StartDevice(const std::string& device) {
        // The previous world is destroyed before the next one is made, so two devices are not
        // alive at once. Its data folder stays on disk, which is why starting "A" a second time
        // goes on from what A stored.
        world.reset();
        world = std::make_unique<Engine::World>(
            Engine::WorldOptions{.dataDirectory = _root / device, .assetDirectory = VARNEX_ASSET_DIR});
        Hosts::DesktopShellOptions shell;
        shell.settingsFile = world->GetResources().AssetDirectory() / "hosts/android_shell.json";
        // BaseUrl ends in a slash, so the path is joined to it without one.
        shell.loginUrl = server->BaseUrl() + "mini/login/login";
        shell.instantAdverts = true;
        shell.player = Player;
        world->Service<Hosts::AndroidBridge>().SetShell(
            std::make_unique<Hosts::DesktopAndroidShell>(*world, std::move(shell)));
        RegisterLoadingScene(*world, 0, 1);
        ASSERT_TRUE(RegisterGameScene(*world, 1));
        world->Scenes().LoadScene(0);
        // HasInstance comes first because the menu exists only after the loading scene has handed
        // over to the game scene.
        ASSERT_TRUE(AdvanceUntil(
            [] { return MainMenuBehavior::HasInstance() && MainMenuBehavior::Instance().IsIdle(); }));
        // The menu can be idle while requests are still on their way. The result is not asserted,
        // so the tests wait for the values they need themselves.
        AdvanceUntil([this] { return Idle(); });
    }

    // Won levels as the board records them: the next level unlocked, coins paid.
    static void WinLevels(int count, int coinsEach) {
        // LevelComplete is called while the won level is still the current one; only then does the
        // current level move on by one.
        for (int i = 0; i < count; ++i) {
            GameController::LevelComplete();
            GameController::SetCurrentLevelId(GameController::CurrentLevelId() + 1);
            GameController::SetCoins(GameController::Coins() + coinsEach);
        }
    }

    // Requests still running at the quit are given time to finish before the world goes.
    // Destroying it at once would cut off the last upload, which is what the kill test does on
    // purpose.
    void QuitDevice() {
        world->Quit();
        ASSERT_TRUE(AdvanceUntil([this] { return Idle(); }));
        world.reset();
    }

    // Says only that no request is running, not that the last one succeeded: a refused upload
    // leaves the device idle too.
    bool Idle() const { return Net::NetworkService::Of(*world).Transport().InFlight() == 0; }

    bool AdvanceUntil(const std::function<bool()>& condition, float seconds = 10.0f) {
        return TestSupport::AdvanceUntil(*world, condition, seconds);
    }

    // The value the server holds for a progress key of the player, or -1.
    int ServerInt(const std::string& entry) const {
        // A player without an archive and an archive without the key both give -1, so a condition
        // can poll this before the first upload has arrived.
        const auto archive = server->Store().LoadArchive(Player);
        if (!archive) {
            return -1;
        }
        const auto content = nlohmann::json::parse(archive->content);
        if (!content.contains(entry)) {
            return -1;
        }
        // Each entry is a string that holds JSON of its own, so it is parsed a second time and the
        // number taken from its "v" field.
        return nlohmann::json::parse(content[entry].get<std::string>())["v"].get<int>();
    }

    std::unique_ptr<PublisherDevServer> server;
    std::unique_ptr<Engine::World> world;

  private:
    std::filesystem::path _root;
};

TEST_F(CloudProgressTest, ProgressFollowsThePlayerToASecondDeviceAndBack) {
    StartDevice("A");
    // Read from the game instead of written as a number, so the sums below hold whatever a fresh
    // install starts with.
    const int startCoins = GameController::Coins();
    WinLevels(3, 10);
    QuitDevice();
    // Level ids count from 0: three wins on a fresh install move the highest id from 0 to 3, which
    // the log line below calls level 4.
    EXPECT_EQ(ServerInt("settings_MaxLevelReached"), 3);

    TestSupport::LogCapture log;
    StartDevice("B");
    ASSERT_TRUE(AdvanceUntil([] { return GameController::MaxLevelReachedId() == 3; }));
    EXPECT_EQ(GameController::CurrentLevelId(), 3) << "the menu offers level 4";
    EXPECT_EQ(GameController::Coins(), startCoins + 30);
    EXPECT_TRUE(
        log.Contains("ProgressArchive.restore: this device has reached level 1, the archive level 4"));

    // B goes from id 3 to 5 and earns 2 times 5 coins. A's own folder still holds 3 and startCoins
    // + 30, so 5 and startCoins + 40 can only have come down from the server.
    WinLevels(2, 5);
    QuitDevice();
    StartDevice("A");
    ASSERT_TRUE(AdvanceUntil([] { return GameController::MaxLevelReachedId() == 5; }));
    EXPECT_EQ(GameController::Coins(), startCoins + 40);
}

TEST_F(CloudProgressTest, ADeviceAheadKeepsItsProgressAndSendsItUp) {
    StartDevice("A");
    WinLevels(1, 0);
    QuitDevice();
    // A plays on to level 7 while its uploads are refused.
    server->Faults().Set("mini/archives/mongoSaveArchives", {.kind = Fault::Kind::Status, .status = 500});
    StartDevice("A");
    // Six wins take A from id 1 to 7 on the device, while the refused uploads leave the archive at
    // 1.
    WinLevels(6, 0);
    QuitDevice();
    server->Faults().Clear("mini/archives/mongoSaveArchives");
    StartDevice("B");
    ASSERT_TRUE(AdvanceUntil([] { return GameController::MaxLevelReachedId() == 1; }));
    // B moves the archive from 1 to 2. It is now newer than anything A has sent, yet behind the 7
    // that A holds, so progress has to decide and not the time of the upload.
    WinLevels(1, 0);
    QuitDevice();
    ASSERT_EQ(ServerInt("settings_MaxLevelReached"), 2);

    TestSupport::LogCapture log;
    StartDevice("A");
    // The message counts levels from 1, so ids 7 and 2 appear as level 8 and level 3.
    EXPECT_TRUE(log.Contains(
        "ProgressArchive.keep local progress: this device has reached level 8, the archive level 3"));
    EXPECT_EQ(GameController::MaxLevelReachedId(), 7);
    QuitDevice();
    EXPECT_EQ(ServerInt("settings_MaxLevelReached"), 7);
}

TEST_F(CloudProgressTest, AKillMidUploadAndAServiceThatIsDownLoseNothingTheGameStored) {
    StartDevice("A");
    // The answer to this upload never reaches the device: it is gone first.
    server->Faults().Set("mini/archives/mongoSaveArchives",
                         {.kind = Fault::Kind::Delay, .delay = std::chrono::milliseconds(300)});
    WinLevels(2, 10);
    const int coins = GameController::Coins();
    world->SetApplicationPaused(true);
    // A single tick instead of a wait for Idle: the world has to be destroyed while the delayed
    // upload is still in flight.
    world->Tick(1.0f / 60.0f);
    world.reset();
    server->Faults().Clear("mini/archives/mongoSaveArchives");

    StartDevice("A");
    EXPECT_EQ(GameController::Coins(), coins) << "the store kept every write";
    // The service goes down during play and comes back later.
    const int port = server->Port();
    server->Stop();
    WinLevels(1, 10);
    world->SetApplicationPaused(true);
    // The upload tried against the stopped server has to end in failure first, so that it cannot
    // be the one that succeeds later.
    ASSERT_TRUE(AdvanceUntil([this] { return Idle(); }));
    // The device must be resumed before it can be paused again; the second pause is what sends the
    // progress up.
    world->SetApplicationPaused(false);
    // The device keeps the addresses it was started with, so the server has to come back on the
    // same port.
    ASSERT_EQ(server->Start(port), port);
    world->SetApplicationPaused(true);
    EXPECT_TRUE(AdvanceUntil([this, coins] { return Idle() && ServerInt("settings_Coins") == coins + 10; }));
    // Two wins before the kill and one while the server was down make 3.
    EXPECT_EQ(ServerInt("settings_MaxLevelReached"), 3);
}

}  // namespace
}  // namespace Varnex
