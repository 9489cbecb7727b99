/*
 * Runs the game's start-up inside the test process and checks where it leads, such as the idle
 * menu, a dialog awaiting an answer or a quit request. StartUp builds a world, puts a desktop
 * shell behind the Android bridge, registers both scenes and advances time until the menu or a
 * dialog appears. Tests that need online switches start a local publisher server first and pass
 * its address to StartUp. They then tap, wait or close adverts through the shared world and judge
 * by coins, log lines, dialogs and completed SDK initialisations.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>

#include "app/autoplay.h"
#include "app/command_line.h"
#include "app/game_scene.h"
#include "framework/alerts/alert.h"
#include "framework/bootstrap/framework_config.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/dialog_manager.h"
#include "framework/dialogs/tap_support.h"
#include "game/game_controller.h"
#include "game/game_settings.h"
#include "platform/engine/message_bus.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "platform/hosts/advert_card.h"
#include "platform/hosts/android_bridge.h"
#include "platform/hosts/desktop_android_shell.h"
#include "publisher_devserver/publisher_dev_server.h"
#include "screens/loading/loading_scene.h"
#include "screens/menu/main_menu_behavior.h"
#include "sdk/compliance/compliance_paths.h"
#include "sdk/config/platform_configs.h"
#include "sdk/facade/ov.h"
#include "sdk/platform/base/ov_sdk_base.h"
#include "services/vocabulary/sdk_event.h"
#include "support/advance_until.h"
#include "support/log_capture.h"

namespace Varnex {
namespace {

// A failed load marks the test as failed but does not stop it: the caller goes on with
// default-constructed settings, and the text in error is added to the failure message.
OrventSDK::DevServer::DevServerSettings ShippedServerSettings() {
    std::string error;
    auto settings = OrventSDK::DevServer::DevServerSettings::Load(
        OrventSDK::DevServer::DevServerSettings::DefaultPath(), error);
    EXPECT_TRUE(settings) << error;
    return settings ? std::move(*settings) : OrventSDK::DevServer::DevServerSettings{};
}

// The game's own start-up (desktop shell, loading scene, SDK, game scene) up to the idle main
// menu, by default against a publisher service that cannot be reached. Each start-up is a new world
// on the same data folder, as two runs of the game on one device are.
class StartupSequenceTest : public testing::Test {
  protected:
    // Nothing listens on port 9 of the loopback: the shell's login and every request fail at once.
    static constexpr const char* Unreachable = "http://127.0.0.1:9/";

    void SetUp() override {
        // The folder carries the test's name so that tests do not share saved data. It is cleared
        // first because an interrupted run may have left files behind, and the first start-up must
        // look like a new install.
        _dataDirectory =
            std::filesystem::temp_directory_path() /
            ("varnex-startup-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(_dataDirectory);
    }
    // The base URL must end in a slash because the login path is appended to it as it stands. A
    // failed ASSERT leaves only this method, so the calling test still runs its next line.
    void StartUp(bool instantAdverts, const std::string& baseUrl = Unreachable) {
        // The old world goes before the shared configuration changes and before its successor is
        // built. Its data folder stays, which is what makes a second StartUp a returning player's
        // run.
        world.reset();
        OrventFramework::FrameworkConfig::Get().BaseUrl = baseUrl;
        world = std::make_unique<Engine::World>(
            Engine::WorldOptions{.dataDirectory = _dataDirectory, .assetDirectory = VARNEX_ASSET_DIR});
        Hosts::DesktopShellOptions shell;
        shell.settingsFile = world->GetResources().AssetDirectory() / "hosts/android_shell.json";
        shell.loginUrl = baseUrl + "mini/login/login";
        shell.instantAdverts = instantAdverts;
        world->Service<Hosts::AndroidBridge>().SetShell(
            std::make_unique<Hosts::DesktopAndroidShell>(*world, std::move(shell)));
        initCompletes = 0;
        // Subscribing before LoadScene means no completion is missed, and with the counter back at
        // zero a second StartUp counts only its own.
        _initCompleted = OrventSDK::SDKEvent::InitComplete.Subscribe([this] { ++initCompletes; });
        RegisterLoadingScene(*world, 0, 1);
        ASSERT_TRUE(RegisterGameScene(*world, 1));
        world->Scenes().LoadScene(0);
        // A start-up dialog the player must answer holds the menu back.
        ASSERT_TRUE(AdvanceUntil([this] {
            // FindService can give null while there is no dialog manager, so the pointer is
            // checked before use. HasInstance guards the menu in the same way.
            const auto* dialogs = world->FindService<OrventFramework::DialogManager>();
            return (MainMenuBehavior::HasInstance() && MainMenuBehavior::Instance().IsIdle()) ||
                   (dialogs != nullptr && dialogs->HasDialog());
        })) << "the game reaches its menu or a start-up dialog";
    }
    void TearDown() override {
        // The handler captures this fixture, so it is dropped before the world shuts down. The
        // folder is removed last, once the world using it is gone.
        _initCompleted = {};
        world.reset();
        std::filesystem::remove_all(_dataDirectory);
    }

    bool AdvanceUntil(const std::function<bool()>& condition, float seconds = 10.0f) {
        return TestSupport::AdvanceUntil(*world, condition, seconds);
    }
    void AdvanceWithNetwork(float seconds) {
        // The condition never holds, so the helper runs for the full time and its result is of no
        // interest.
        AdvanceUntil([] { return false; }, seconds);
    }
    Hosts::AdvertCard* Card() const {
        const auto cards = world->FindComponents<Hosts::AdvertCard>();
        return cards.empty() ? nullptr : cards.front();
    }
    void AskForCoins() {
        MainMenuBehavior::Instance().WatchAdForCoins();
        world->AdvanceFrames(2);
    }

    std::unique_ptr<Engine::World> world;
    int initCompletes = 0;

  private:
    std::filesystem::path _dataDirectory;
    Engine::Subscription _initCompleted;
};

TEST_F(StartupSequenceTest, AnUnreachableConfigurationStillStartsTheGameOnItsNoDataPath) {
    TestSupport::LogCapture log;
    StartUp(false);
    EXPECT_EQ(initCompletes, 1);
    EXPECT_TRUE(log.Contains("the game starts without its online configuration"));
}

TEST_F(StartupSequenceTest, ARewardedCardPaysOnlyWhenWatchedToTheEndAndALateAnswerIsIgnored) {
    StartUp(false);
    GameController::SetCoins(100);
    const int payout = GameSettings::CoinsForAd();

    AskForCoins();
    ASSERT_NE(Card(), nullptr);
    // One second is short of RewardedSeconds, so closing now counts as giving up: the balance
    // stays at 100. The second attempt waits 0.1 seconds beyond the limit so that frame rounding
    // cannot decide the outcome.
    world->AdvanceSeconds(1.0f);
    Card()->Close();
    world->AdvanceFrames(2);
    EXPECT_EQ(GameController::Coins(), 100) << "closed early";
    EXPECT_FALSE(world->FindComponents<OrventFramework::Alert>().empty()) << "the failure toast";

    AskForCoins();
    world->AdvanceSeconds(Hosts::AdvertCard::RewardedSeconds + 0.1f);
    ASSERT_TRUE(Card()->Watched());
    Card()->Close();
    world->AdvanceFrames(2);
    EXPECT_EQ(GameController::Coins(), 100 + payout);

    // This answer is posted by hand after the second advert has been settled. Paying for it again
    // would bring the balance to 100 plus twice the payout.
    world->Messages().SendMessage("androidReceiverObj", "ReceiverResult", R"({"code":2200,"flag":1})");
    world->AdvanceFrames(2);
    EXPECT_EQ(GameController::Coins(), 100 + payout) << "no advert was in flight";
}

TEST_F(StartupSequenceTest, WithoutTheAdvertCardsEveryRewardedAdvertPaysAtOnce) {
    StartUp(true);
    GameController::SetCoins(100);
    AskForCoins();
    EXPECT_EQ(Card(), nullptr);
    EXPECT_EQ(GameController::Coins(), 100 + GameSettings::CoinsForAd());
}

// The shipped service has the start-up interstitial off; one switched on is asked for, but the
// shell's pacing keeps a session's first minute and a half free of adverts.
TEST_F(StartupSequenceTest, AStartInterstitialTheServiceSwitchesOnIsStillPacedByTheShell) {
    auto settings = ShippedServerSettings();
    EXPECT_EQ(settings.login["gameConfig"]["gameStartSpot"]["oldOpen"], 0);
    settings.login["gameConfig"]["ad_icon"] = 1;
    // The two start-ups fall on different sides of these switches: the first, on an empty data
    // folder, is a new install with newOpen 0, and the second, on the same folder, comes under
    // oldOpen 1.
    settings.login["gameConfig"]["gameStartSpot"] = {
        {"newOpen", 0}, {"oldOpen", 1}, {"newTime", 0}, {"oldTime", 3}};
    OrventSDK::DevServer::PublisherDevServer server({.settings = std::move(settings)});
    ASSERT_GT(server.Start(), 0);

    StartUp(false, server.BaseUrl());
    EXPECT_EQ(initCompletes, 1);
    const OrventSDK::DataStruct::GameConfig* config = OrventSDK::OV::SDK()->GetGameConfig();
    // Without this check the test could pass for the wrong reason, since no card would appear if
    // the configuration had never arrived either.
    ASSERT_TRUE(config != nullptr && config->gameStartSpot) << "the configuration came from the service";
    AdvanceWithNetwork(4.0f);
    EXPECT_EQ(Card(), nullptr) << "a new install gets none";

    // The capture begins after the first start-up, so the held-back line can only come from the
    // second.
    TestSupport::LogCapture log;
    StartUp(false, server.BaseUrl());
    AdvanceWithNetwork(4.0f);
    EXPECT_TRUE(log.Contains("interstitial held back by the shell's pacing")) << "it was asked for";
    EXPECT_EQ(Card(), nullptr);
    // The server is local to the test body and is destroyed before TearDown runs, so the world
    // that talks to it has to go first.
    world.reset();
}

TEST_F(StartupSequenceTest, OnlineSwitchesOpenConsentThenRealNameAndTheSequenceGoesOnOnceBothAreAccepted) {
    // The shipped service asks for both (protocol not waived, verification on).
    OrventSDK::DevServer::PublisherDevServer server({.settings = ShippedServerSettings()});
    ASSERT_GT(server.Start(), 0);
    OrventSDK::AndroidConfig::Get().IsPrivacy = true;
    OrventSDK::AndroidConfig::Get().IsRealName = true;
    StartUp(false, server.BaseUrl());
    // Exactly one dialog must be present, so a new dialog stacked on one that has not yet gone
    // does not count as open.
    const auto open = [](const std::string& path) {
        const auto& dialogs = OrventFramework::DialogManager::Instance().Dialogs();
        return dialogs.size() == 1 && dialogs.begin()->first == path;
    };
    ASSERT_TRUE(AdvanceUntil([&] { return open(OrventSDK::CompliancePaths::Privacy()); }, 2.0f));
    EXPECT_EQ(initCompletes, 0) << "the sequence waits for consent";
    EXPECT_FALSE(MainMenuBehavior::HasInstance()) << "the menu waits behind the consent";
    world->AdvanceSeconds(0.5f);
    TestSupport::Tap(
        *OrventFramework::DialogManager::Instance().Dialogs().begin()->second->GetGameObject().FindChild(
            "OKBtn"));

    ASSERT_TRUE(AdvanceUntil([&] { return open(OrventSDK::CompliancePaths::RealName()); }, 2.0f));
    EXPECT_EQ(initCompletes, 0) << "and for the real-name check";
    world->AdvanceSeconds(0.5f);
    const OrventFramework::Dialog& panel =
        *OrventFramework::DialogManager::Instance().Dialogs().begin()->second;
    for (const auto& [field, text] :
         {std::pair{"NameInput", "测试成人"}, std::pair{"IDCardInput", "110101199003074477"}}) {
        // The tap gives the field the input focus, so the pushed text lands there. The frame that
        // follows lets it take the text before the next tap moves the focus.
        TestSupport::Tap(*panel.GetGameObject().FindChild(field));
        world->GetInput().PushText(text);
        world->AdvanceFrames(1);
    }
    TestSupport::Tap(*panel.GetGameObject().FindChild("ConfirmBtn"));
    EXPECT_TRUE(AdvanceUntil([this] { return initCompletes == 1; }, 5.0f));
    EXPECT_FALSE(OrventFramework::DialogManager::Instance().HasDialog());
    EXPECT_TRUE(AdvanceUntil([] {
        return MainMenuBehavior::HasInstance() && MainMenuBehavior::Instance().IsIdle();
    })) << "the menu comes once the start-up dialogs are answered";
    world.reset();
}

TEST_F(StartupSequenceTest, DecliningTheConsentTwiceQuitsTheGameOnceAndEndsTheStartUp) {
    OrventSDK::DevServer::PublisherDevServer server({.settings = ShippedServerSettings()});
    ASSERT_GT(server.Start(), 0);
    OrventSDK::AndroidConfig::Get().IsPrivacy = true;
    TestSupport::LogCapture log;
    StartUp(false, server.BaseUrl());
    // Cancel on the consent leads to the confirmation, and Cancel there quits, so the paths must
    // be listed in this order.
    for (const std::string& path :
         {OrventSDK::CompliancePaths::Privacy(), OrventSDK::CompliancePaths::PrivacyConfirm()}) {
        SCOPED_TRACE(path);
        ASSERT_TRUE(AdvanceUntil([&] {
            const auto& dialogs = OrventFramework::DialogManager::Instance().Dialogs();
            return dialogs.size() == 1 && dialogs.begin()->first == path;
        }));
        world->AdvanceSeconds(0.5f);
        TestSupport::Tap(
            *OrventFramework::DialogManager::Instance().Dialogs().begin()->second->GetGameObject().FindChild(
                "CancelBtn"));
    }
    world->AdvanceSeconds(1.0f);
    EXPECT_TRUE(world->QuitRequested());
    EXPECT_EQ(log.Count("OVAndroid.QuitGame"), 1);
    EXPECT_EQ(initCompletes, 0);
    world.reset();
}

TEST_F(StartupSequenceTest, TheAutoplayBotStartsThroughTheLoadingSceneWithTheSDK) {
    // StartUp is not used here because it would already advance to the menu, while RunAutoplay is
    // handed a world in which no scene has been loaded yet.
    world = std::make_unique<Engine::World>(Engine::WorldOptions{.assetDirectory = VARNEX_ASSET_DIR});
    world->SetScreen({1080, 1920, 320.0f});
    Hosts::DesktopShellOptions shell;
    shell.settingsFile = world->GetResources().AssetDirectory() / "hosts/android_shell.json";
    shell.instantAdverts = true;
    world->Service<Hosts::AndroidBridge>().SetShell(
        std::make_unique<Hosts::DesktopAndroidShell>(*world, std::move(shell)));
    RegisterLoadingScene(*world, 0, 1);
    ASSERT_TRUE(RegisterGameScene(*world, 1));
    LaunchOptions options;
    options.autoplay = true;
    options.noAdsUi = true;
    options.lastLevel = 0;
    std::ostringstream out;
    ASSERT_EQ(RunAutoplay(*world, options, out), 0);
    EXPECT_NE(world->Find("OrventSDK"), nullptr);
    // Searching backwards from position 0 can only match at the very beginning, so this is a
    // starts-with check. With lastLevel 0 the output begins at level 1: the option counts from
    // zero, the printed number from one.
    EXPECT_EQ(out.str().rfind("level 1: won, ", 0), 0u) << out.str();
    world.reset();
}

}  // namespace
}  // namespace Varnex
