// The level funnel end to end: the bot plays through the game's own start-up against the dev
// server, and the publisher's dashboard counts what the game reported.

#include "game/level_funnel.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>

#include "app/autoplay.h"
#include "app/game_scene.h"
#include "framework/bootstrap/framework_config.h"
#include "platform/engine/resources.h"
#include "platform/engine/world.h"
#include "platform/hosts/android_bridge.h"
#include "platform/hosts/desktop_android_shell.h"
#include "publisher_devserver/publisher_dev_server.h"
#include "screens/loading/loading_scene.h"
#include "services/bi/pellore_bi_config.h"
#include "services/vocabulary/sdk_event.h"
#include "support/log_capture.h"

namespace Varnex {
namespace {

using OrventSDK::DevServer::DevServerSettings;
using OrventSDK::DevServer::PublisherDevServer;

// Ids count from 0, so 0 to 4 are the levels the dashboard numbers 1 to 5.
LaunchOptions FirstFiveLevels() {
    LaunchOptions options;
    options.headless = true;
    options.autoplay = true;
    options.noAdsUi = true;
    options.firstLevel = 0;
    options.lastLevel = 4;
    return options;
}

TEST(LevelFunnelTest, AutoplayOfTheFirstFiveLevelsShowsFiveStartsAndFiveWinsOnTheDashboard) {
    std::string error;
    auto settings = DevServerSettings::Load(DevServerSettings::DefaultPath(), error);
    ASSERT_TRUE(settings) << error;
    PublisherDevServer server({.settings = std::move(*settings)});
    ASSERT_GT(server.Start(), 0);
    // The server picks its port when it starts, so these addresses can only be filled in now, and
    // they must be in place before the game's start-up runs.
    OrventFramework::FrameworkConfig::Get().BaseUrl = server.BaseUrl();
    auto& bi = OrventSDK::PelloreBIConfig::Get();
    // BaseUrl ends in a slash, which is cut off here; the login address below relies on it
    // instead.
    bi.APIURL = server.BaseUrl().substr(0, server.BaseUrl().size() - 1);
    bi.APPID = "varnex-dev";
    bi.APPKey = "dev-signing-key";

    Engine::World world({.assetDirectory = VARNEX_ASSET_DIR});
    Hosts::DesktopShellOptions shell;
    shell.settingsFile = world.GetResources().AssetDirectory() / "hosts/android_shell.json";
    shell.loginUrl = server.BaseUrl() + "mini/login/login";
    // Without this the shell shows its adverts as cards, which the bot would have to close or sit
    // through.
    shell.instantAdverts = true;
    shell.player = "funnel-player";
    world.Service<Hosts::AndroidBridge>().SetShell(
        std::make_unique<Hosts::DesktopAndroidShell>(world, std::move(shell)));
    RegisterLoadingScene(world, 0, 1);
    ASSERT_TRUE(RegisterGameScene(world, 1));
    std::ostringstream out;
    ASSERT_EQ(RunAutoplay(world, FirstFiveLevels(), out), 0) << out.str();
    // The bot needs no tool, advert or daily claim; these are reported as the screens report them.
    LevelFunnel::Of(world).ToolUsed(HelpButtonType::Shuffle);
    // True says that the reward was earned; the dashboard counts it below as "rewarded watched".
    OrventSDK::SDKEvent::RewardClose.Raise(true);
    LevelFunnel::Of(world).DailyClaimed(2);
    // The quit comes first and the world then runs on for 120 frames, two seconds of game time, so
    // that the last records can reach the server before the dashboard is asked.
    world.Quit();
    for (int frame = 0; frame < 120; ++frame) {
        world.Tick(1.0f / 60.0f);
    }

    httplib::Client client("127.0.0.1", server.Port());
    const auto answer = client.Get("/dashboard/data");
    // A failed connection gives an empty result, so its presence is tested before the status is
    // read.
    ASSERT_TRUE(answer && answer->status == 200);
    const auto data = nlohmann::json::parse(answer->body);
    int starts = 0;
    int wins = 0;
    for (const auto& level : data["funnel"]) {
        const int number = level["level"].get<int>();
        // Rows for levels outside the played range are passed over instead of failing the test.
        if (number >= 1 && number <= 5) {
            EXPECT_EQ(level["starts"], 1) << level;
            EXPECT_EQ(level["wins"], 1) << level;
            starts += level["starts"].get<int>();
            wins += level["wins"].get<int>();
        }
    }
    // The checks inside the loop cannot notice a row that is missing; the sum does, since four
    // rows with one start each give 4.
    EXPECT_EQ(starts, 5) << data["funnel"];
    EXPECT_EQ(wins, 5) << data["funnel"];
    int shuffles = 0;
    int watched = 0;
    for (const auto& level : data["tools"]) {
        // A level without a shuffle has no such key and adds 0. The sum runs over the levels
        // because the tool may be booked under whichever level was current.
        shuffles += level["counts"].value("Shuffle", 0);
    }
    for (const auto& level : data["adverts"]) {
        watched += level["counts"].value("rewarded watched", 0);
    }
    EXPECT_EQ(shuffles, 1) << data["tools"];
    EXPECT_EQ(watched, 1) << data["adverts"];
    EXPECT_EQ(data["dailyClaims"], 1);
}

// No shell is set and no loading scene is registered, so the game scene is played directly and the
// SDK is not started.
TEST(LevelFunnelTest, WithoutTheSDKNothingIsSentAndOneLineSaysSo) {
    TestSupport::LogCapture log;
    Engine::World world({.assetDirectory = VARNEX_ASSET_DIR});
    ASSERT_TRUE(RegisterGameScene(world, 1));
    std::ostringstream out;
    LaunchOptions options = FirstFiveLevels();
    options.lastLevel = 1;
    ASSERT_EQ(RunAutoplay(world, options, out), 0) << out.str();
    LevelFunnel::Of(world).ToolUsed(HelpButtonType::Tip);
    LevelFunnel::Of(world).DailyClaimed(1);
    // Counted and not just looked for: two levels, a tool and a daily claim all go unsent here,
    // and the log must still hold each of these messages once, not once per record.
    EXPECT_EQ(log.Count("LevelFunnel: the SDK has not started; level records are not sent"), 1);
    EXPECT_EQ(log.Count("LevelFunnel: BI is not configured or the SDK has not started"), 1);
    EXPECT_EQ(log.Count("DataAnalytics"), 0);
}

}  // namespace
}  // namespace Varnex
