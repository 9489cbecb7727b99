/*
 * Runs the SDK facade over a scripted Android shell and checks start-up, advert gates, rewards,
 * level facts and the context given to the services. StartUp builds a world on the test's data
 * folder, installs the shell with its online configuration and initialises the SDK. Requests then
 * go through OV::API and are judged by the shell's recorded calls, the log, the events and the
 * stored counters. Stored data outlives a world but not a test, so a second StartUp plays a
 * returning install. SDKConfig switches also survive a StartUp, so they can be set before it.
 */
#include "sdk/facade/ov_sdk_manager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/alerts/alert.h"
#include "framework/alerts/alert_loading.h"
#include "platform/engine/message_bus.h"
#include "platform/engine/preferences_store.h"
#include "platform/hosts/android_bridge.h"
#include "sdk/facade/ov.h"
#include "sdk/platform/base/ov_sdk_base.h"
#include "services/analytics/data_analytics.h"
#include "services/bi/gravity_engine.h"
#include "services/storage_archive/storager_manager.h"
#include "services/vocabulary/sdk_config.h"
#include "services/vocabulary/sdk_event.h"
#include "support/log_capture.h"
#include "support/scripted_android_shell.h"

namespace OrventSDK {
namespace {

// Each start-up is a world on the same data folder, as two runs of the game on one device are.
// The Android shell answers the online configuration with `gameConfig`.
class OVSDKManagerTest : public testing::Test {
  protected:
    void SetUp() override {
        // The folder carries the test's name, so two tests do not share stored data. Clearing it
        // first matters after an aborted run, whose leftovers would make the first start look like
        // a returning install.
        _dataDirectory =
            std::filesystem::temp_directory_path() /
            ("varnex-facade-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(_dataDirectory);
    }
    void TearDown() override {
        // The world ends before its folder is removed, so the folder is not deleted underneath a
        // live world.
        _world.reset();
        std::filesystem::remove_all(_dataDirectory);
    }

    void StartUp(const std::string& gameConfig = "{}") {
        // Without this reset, make_unique would build the new world while the old one was still
        // alive on the same folder.
        _world.reset();
        _world = std::make_unique<Engine::World>(Engine::WorldOptions{.dataDirectory = _dataDirectory});
        auto shell = std::make_unique<TestSupport::ScriptedAndroidShell>();
        // gameConfig is pasted in as raw JSON and must be a valid value; the default gives
        // {"code":200,"data":{"gameConfig":{}}}.
        shell->answers["getLoginData"] = R"({"code":200,"data":{"gameConfig":)" + gameConfig + "}}";
        // The pointer is taken before ownership moves to the bridge. Each StartUp brings a new
        // shell, so CountOf starts again from zero and pointers to the earlier shell must not be
        // kept.
        _shell = shell.get();
        _world->Service<Hosts::AndroidBridge>().SetShell(std::move(shell));
        // The subscription is made before Init so that the completion event cannot be missed. The
        // count itself is not reset by a later StartUp.
        _initCompleted = SDKEvent::InitComplete.Subscribe([this] { ++_initCompletes; });
        OV::Init();
        // Frames have to pass before the start-up is complete, and the tests look at its results
        // straight after this call.
        _world->AdvanceFrames(2);
    }

    std::unique_ptr<Engine::World> _world;
    TestSupport::ScriptedAndroidShell* _shell = nullptr;
    std::filesystem::path _dataDirectory;
    int _initCompletes = 0;
    Engine::Subscription _initCompleted;
};

TEST_F(OVSDKManagerTest, StartUpRunsOnceAndCountsLoginsAndDays) {
    TestSupport::LogCapture log;
    StartUp();
    const std::string firstLaunch = _world->Preferences().GetString(OVSDKManager::FirstLaunchKey);
    EXPECT_FALSE(firstLaunch.empty());
    // A second Init in the same world must neither add another adapter nor raise InitComplete
    // again.
    OV::Init();
    _world->AdvanceFrames(2);
    EXPECT_EQ(_world->FindComponents<OVSDKBase>().size(), 1u);
    EXPECT_EQ(_initCompletes, 1);
    EXPECT_TRUE(log.Contains("OVSDK.OVSDKManager.InitEnd.times 0"));

    // This is a second run on the same data: the login count goes from 1 to 2, while the day count
    // stays at 1 because both runs fall on the same day.
    StartUp();
    EXPECT_EQ(OV::Storager().GetInt(StoragerManager::ov_login_times), 2);
    EXPECT_EQ(OV::Storager().GetInt(StoragerManager::ov_login_days), 1);
    EXPECT_EQ(_world->Preferences().GetString(OVSDKManager::FirstLaunchKey), firstLaunch);
}

TEST_F(OVSDKManagerTest, GatesRefuseWithTheirLogLinesAndKeepTheBannerCount) {
    StartUp(R"({"ad_offer":1,"ad_icon":0,"otherspot":0})");
    TestSupport::LogCapture log;
    OV::API().ShowBanner({});
    EXPECT_TRUE(OV::API().IsShowBanner());
    SDKConfig::Get().EnableBanner = false;
    // With the switch off, hiding is refused too, under the ShowBanner log text. The banner
    // therefore still counts as shown.
    OV::API().HideBanner();
    EXPECT_TRUE(log.Contains("OVSDK.ShowBanner fail, SDKConfig.EnableBanner = false"));
    EXPECT_TRUE(OV::API().IsShowBanner());

    std::vector<std::string> completions;
    OV::API().ShowInters([&](bool shown) { completions.push_back(shown ? "inters:true" : "inters:false"); },
                         "");
    EXPECT_TRUE(completions.empty()) << "a refused interstitial never completes";
    EXPECT_TRUE(log.Contains("OVSDK.ShowInters fail, IsOpneInters = false"));

    // Here ad_icon is 1, so it is otherspot 0 that refuses the request. Unlike ShowInters, this
    // call answers a refusal with false, and the shell is not asked.
    StartUp(R"({"ad_icon":1,"otherspot":0})");
    OV::API().ShowInsterByOther(
        1, [&](bool shown) { completions.push_back(shown ? "other:true" : "other:false"); }, "");
    EXPECT_EQ(completions, std::vector<std::string>{"other:false"});
    EXPECT_EQ(_shell->CountOf("showResultAd"), 0);
}

TEST_F(OVSDKManagerTest, ReturningInstallGetsTheStartInterstitialAfterItsWait) {
    const std::string config =
        R"({"ad_icon":1,"gameStartSpot":{"newOpen":0,"oldOpen":1,"newTime":0,"oldTime":5}})";
    // A first start is governed by newOpen and newTime, a later one by oldOpen and oldTime.
    StartUp(config);
    _world->AdvanceSeconds(6.0f);
    EXPECT_EQ(_shell->CountOf("showResultAd"), 0) << "a new install with newOpen 0 gets none";

    StartUp(config);
    // oldTime is 5 seconds. The checks fall at 4.8 and 5.2 seconds, which leaves room for the
    // frames StartUp has already run.
    _world->AdvanceSeconds(4.8f);
    EXPECT_EQ(_shell->CountOf("showResultAd"), 0);
    _world->AdvanceSeconds(0.4f);
    EXPECT_EQ(_shell->CountOf("showResultAd"), 1);
}

TEST_F(OVSDKManagerTest, TheAdvertSwitchesStopTheStartInterstitialAndAShownOneIsCounted) {
    // The loop reuses one data folder, so the first case is a new install and the others are
    // returning ones. Equal values for both kinds leave only the two advert switches to decide the
    // outcome.
    const std::string spot = R"("gameStartSpot":{"newOpen":1,"oldOpen":1,"newTime":1,"oldTime":1})";
    const struct {
        std::string config;
        bool enableInterAd;
        int shown;
    } cases[] = {
        {"{\"ad_icon\":1," + spot + "}", true, 1},
        {"{\"ad_icon\":0," + spot + "}", true, 0},
        {"{\"ad_icon\":1," + spot + "}", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config + (c.enableInterAd ? " on" : " off"));
        SDKConfig::Get().EnableInterAd = c.enableInterAd;
        StartUp(c.config);
        // The stored count carries over between cases, so only the difference is compared: the
        // second case starts at 1, ends at 1 and gives 0.
        const int countedBefore = StoragerManager::Instance().GetInt(StoragerManager::intersTime, 0);
        _world->AdvanceSeconds(1.5f);
        EXPECT_EQ(_shell->CountOf("showResultAd"), c.shown);
        EXPECT_EQ(StoragerManager::Instance().GetInt(StoragerManager::intersTime, 0) - countedBefore,
                  c.shown);
    }
}

TEST_F(OVSDKManagerTest, FailedRewardShowsTheToastBeforeFailAndRewardCloseComesLast) {
    StartUp();
    std::vector<std::string> journal;
    const auto closed = SDKEvent::RewardClose.Subscribe(
        [&](bool earned) { journal.push_back(earned ? "close:true" : "close:false"); });
    OV::API().ShowReward([&] { journal.push_back("suc"); },
                         [&] {
                             journal.push_back("fail");
                             EXPECT_FALSE(_world->FindComponents<OrventFramework::Alert>().empty())
                                 << "the toast is up before fail";
                         });
    // The loading panel is up while the shell's answer is pending, and needs a frame to appear.
    _world->AdvanceFrames(1);
    EXPECT_FALSE(_world->FindComponents<OrventFramework::AlertLoading>().empty());
    // The result comes in as a message to the receiver object, where flag 0 means that no reward
    // was earned.
    _world->Messages().SendMessage("androidReceiverObj", "ReceiverResult", R"({"code":2200,"flag":0})");
    _world->AdvanceFrames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"fail", "close:false"}));
    // The counter rises although the reward failed, so it does not count earned rewards.
    EXPECT_EQ(OV::Storager().GetInt(StoragerManager::rewardTime), 1);
}

TEST_F(OVSDKManagerTest, FreeRewardPaysAtOnceWithoutTheShell) {
    StartUp();
    SDKConfig::Get().IsFreeReward = true;
    std::vector<std::string> journal;
    const auto closed = SDKEvent::RewardClose.Subscribe(
        [&](bool earned) { journal.push_back(earned ? "close:true" : "close:false"); });
    OV::API().ShowReward([&] { journal.push_back("suc"); }, nullptr);
    // No frame has passed since the request, so both entries were made inside ShowReward itself.
    // Success still comes before RewardClose.
    EXPECT_EQ(journal, (std::vector<std::string>{"suc", "close:true"}));
    EXPECT_EQ(_shell->CountOf("callPay"), 0);
}

TEST_F(OVSDKManagerTest, LevelAndLaunchFacts) {
    StartUp(R"({"user_ad_rule":{"new_user_ad_time":24}})");
    EXPECT_EQ(OV::API().GetCurLevel(), 1);
    OV::API().SetLevel(7, "hard");
    EXPECT_EQ(OV::API().GetCurLevel(), 7);
    EXPECT_EQ(OV::API().GetLevelModel(), "hard");
    EXPECT_LT(OV::API().GetTimeFromFirstLaunchToNow(), std::chrono::seconds(5));
    // The first launch is only seconds old, well within the new_user_ad_time of 24.
    EXPECT_TRUE(OV::API().IsNewUser());
    std::string failure;
    // A null picture is answered through the failure callback before the call returns.
    OV::API().SaveImageToAlbum(nullptr, nullptr, [&](const std::string& m) { failure = m; });
    EXPECT_EQ(failure, "texture is null");
}

// The online services know the SDK only through the context the facade hands them: nothing of the
// adapter before it is attached, and then its player, configuration and the facade's level.
TEST_F(OVSDKManagerTest, TheServicesSeeTheAdapterThroughTheFacadesContext) {
    {
        // The inner scope ends this world before StartUp creates the fixture's own.
        Engine::World unstarted;
        EXPECT_EQ(OV::API().Context().GetLoginData(), nullptr);
        EXPECT_FALSE(OV::API().Context().IsArchive());
        EXPECT_TRUE(OV::Gravity().IsOpen()) << "without a configuration the local switch decides";
    }
    // isOpenGravity 0 in the online configuration overrules the local switch, turning the true
    // seen above into false.
    StartUp(R"({"ascribeto":{"isOpenGravity":0}})");
    SDKContext& context = OV::API().Context();
    // These are pointers, so equality means the context passes on the adapter's own login object.
    EXPECT_EQ(context.GetLoginData(), OV::SDK()->GetLoginData());
    EXPECT_EQ(context.GetHttpHeader(), OV::SDK()->GetHttpHeader());
    EXPECT_EQ(context.GetGameVersion(), OV::SDK()->GetGameVersion());
    EXPECT_FALSE(OV::Gravity().IsOpen());
    // The level is given to the analytics service only, yet the facade reports it afterwards,
    // which shows that the context also carries data back.
    OV::Analytics().GameStart(7, "hard");
    EXPECT_EQ(OV::API().GetCurLevel(), 7);
    EXPECT_EQ(OV::API().GetLevelModel(), "hard");
}

}  // namespace
}  // namespace OrventSDK
