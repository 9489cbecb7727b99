/*
 * Exercises the iOS adapter by posting named text messages to the receiver object, the way the
 * native shell answers. The fixture creates the adapter, subscribes to the reward-close and
 * configuration events and registers the login callbacks, all of which write to one journal. A
 * test then links a scripted shell or leaves it out, sends messages and compares the journal.
 * Linking matters because the configuration and the identifier are read from the shell, while the
 * messages only trigger the work.
 */
#include "sdk/platform/ios/ov_ios.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/engine/message_bus.h"
#include "sdk/config/platform_configs.h"
#include "sdk/platform/ios/ios_receiver.h"
#include "sdk/platform/ios/ios_util.h"
#include "services/vocabulary/sdk_event.h"
#include "support/log_capture.h"

namespace OrventSDK {
namespace {

using OrventFramework::iOSReceiver;
using OrventFramework::iOSUtil;

// A linked shell whose configuration the test sets.
class ScriptedNativeSide final : public OrventFramework::iOSNativeSide {
  public:
    // Keeps a pointer to the caller's string, so a test can change the configuration after linking
    // and the next read returns the new text. The string must outlive this object.
    explicit ScriptedNativeSide(std::string& configuration) : _configuration(&configuration) {}
    std::string GetOnLineData() override { return *_configuration; }
    std::string GetUUID() override { return "ios-uuid-1"; }
    std::string GetHeader() override { return "{}"; }
    bool ShowReward(const std::string&) override { return true; }

  private:
    std::string* _configuration;
};

class OViOSTest : public testing::Test {
  protected:
    OViOSTest() {
        adapter = &world.CreateObject("OrventSDK").AddComponent<OViOS>();
        adapter->Init();
        closed = SDKEvent::RewardClose.Subscribe(
            [this](bool earned) { journal.push_back(earned ? "close:true" : "close:false"); });
        configured = SDKEvent::GetOnlineDataSuc.Subscribe([this](const DataStruct::LoginData& data) {
            journal.push_back("event:" + std::to_string(data.archivesVersion));
        });
        // Registers the login callbacks once for all tests. Nothing is journalled at this point;
        // the answer comes when SDKInitComplete is received.
        adapter->GetOnLineData(
            [this] { journal.push_back("login"); },
            [this](const std::string& error) { journal.push_back("login fail:" + error); });
    }

    // Delivers a message by object and method name, then runs one frame of 1/60 second so that its
    // effects are complete before the caller checks them.
    void Receive(const std::string& method, const std::string& text) {
        world.Messages().SendMessage(iOSReceiver::ObjectName, method, text);
        world.Tick(1.0f / 60.0f);
    }

    void LinkShell() {
        iOSUtil::Instance().SetNativeSide(std::make_unique<ScriptedNativeSide>(configuration));
    }

    // Declared first and so destroyed last, after the subscriptions whose handlers write to the
    // journal.
    Engine::World world;
    // Owned by the world as a component; the fixture only borrows it.
    OViOS* adapter = nullptr;
    std::vector<std::string> journal;
    std::string configuration;
    Engine::Subscription closed;
    Engine::Subscription configured;
};

// The match is exact: an empty text or "true" fails just as "0" does. In each case the request's
// own callback runs before the close event.
TEST_F(OViOSTest, OnlyTheTextOneEarnsTheReward) {
    const struct {
        const char* message;
        std::vector<std::string> expected;
    } cases[] = {
        {"1", {"suc", "close:true"}},
        {"0", {"fail", "close:false"}},
        {"", {"fail", "close:false"}},
        {"true", {"fail", "close:false"}},
    };
    LinkShell();
    for (const auto& c : cases) {
        journal.clear();
        adapter->ShowReward(
            "", [this] { journal.push_back("suc"); }, [this] { journal.push_back("fail"); });
        Receive("CallRewardComplete", c.message);
        EXPECT_EQ(journal, c.expected) << '"' << c.message << '"';
        // The flag follows the latest answer, so it must drop back to false after the first case
        // set it.
        EXPECT_EQ(adapter->IsRewardSuc(), c.expected.front() == "suc");
    }
}

TEST_F(OViOSTest, ARequestAnsweredTwiceIsPaidOnce) {
    LinkShell();
    TestSupport::LogCapture log;
    journal.clear();
    adapter->ShowReward(
        "", [this] { journal.push_back("suc"); }, [this] { journal.push_back("fail"); });
    Receive("CallRewardComplete", "1");
    // The first answer ended the request, so this one finds none in flight. It is logged and
    // ignored, leaving a single payment and a single close event.
    Receive("CallRewardComplete", "1");
    EXPECT_EQ(journal, (std::vector<std::string>{"suc", "close:true"}));
    EXPECT_TRUE(log.Contains("OVSDK.iOSReceiver.CallRewardComplete.ignored = no rewarded request in flight"));
}

TEST_F(OViOSTest, TheShellsConfigurationCompletesTheLoginEachTimeItArrives) {
    Receive("SDKInitComplete", "ready");
    // The space after the colon comes from the adapter's error text, not from the prefix added by
    // the fixture.
    EXPECT_EQ(journal, std::vector<std::string>{"login fail: iOSUtil.Instance.GetOnLineData fail"})
        << "without a linked shell there is no configuration";

    LinkShell();
    journal.clear();
    configuration = R"({"archivesVersion":3,"gameConfig":{"ad_offer":1}})";
    Receive("SDKInitComplete", "ready");
    configuration = R"({"archivesVersion":4,"gameConfig":{"ad_offer":0}})";
    Receive("SDKInitComplete", "again");
    // One registration serves every arrival: each good configuration runs the login callback first
    // and then raises the event with the new version.
    EXPECT_EQ(journal, (std::vector<std::string>{"login", "event:3", "login", "event:4"}));
    ASSERT_NE(adapter->GetGameConfig(), nullptr);
    EXPECT_EQ(adapter->GetGameConfig()->ad_offer, 0);

    TestSupport::LogCapture log;
    journal.clear();
    // Two different failures: the first text is cut off and does not parse, while the second is
    // valid JSON but an array where an object is required.
    for (const char* broken : {"{\"archivesVersion\":", "[1,2]"}) {
        configuration = broken;
        Receive("SDKInitComplete", "ready");
    }
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_TRUE(journal[0].starts_with("login fail:[json.exception.parse_error")) << journal[0];
    EXPECT_EQ(journal[1], "login fail:the answer is not a JSON object");
    EXPECT_TRUE(log.Contains("OVFM.OViOS.GetOnLineData.error = "));
    // Version 4 was the last configuration that parsed, so neither broken text may replace or
    // clear it.
    EXPECT_EQ(adapter->GetLoginData()->archivesVersion, 4)
        << "a broken configuration keeps the last good one";
}

TEST_F(OViOSTest, WithoutANativeSideEveryAdvertGivesItsNeutralAnswer) {
    adapter->ShowReward(
        "fail_screen", [this] { journal.push_back("suc"); }, [this] { journal.push_back("fail"); });
    adapter->ShowIntersByFinish(
        3, [this](bool shown) { journal.push_back(shown ? "shown" : "not shown"); }, "finish");
    iOSUtil::Instance().ShowIntersByPause(
        3, [this](bool shown) { journal.push_back(shown ? "shown" : "paused"); }, "pause");
    // No message is sent in this test, so these answers come synchronously from the calls
    // themselves. Interstitials report false, which the second callback writes as "paused".
    EXPECT_EQ(journal, (std::vector<std::string>{"fail", "close:false", "not shown", "paused"}));
    EXPECT_FALSE(adapter->IsLoadReward());
    EXPECT_FALSE(adapter->IsRewardSuc());
    EXPECT_EQ(adapter->GetPlatform(), "3");
    EXPECT_EQ(adapter->GetPlatformString(), "appstore");
    EXPECT_EQ(adapter->GetRuntimePlatform(), 8);
    EXPECT_EQ(adapter->GetUUID(), "");
    LinkShell();
    // The empty identifier read before linking must not be cached, or the shell's value would
    // never appear.
    EXPECT_EQ(adapter->GetUUID(), "ios-uuid-1");
    EXPECT_EQ(world.Find(iOSReceiver::ObjectName)->SurvivesSceneLoad(), true);
}

TEST_F(OViOSTest, AlbumSavesFailAtOnceAndTheShellsResultReachesTheStoredCallbacks) {
    adapter->SaveImageToAlbum(
        {}, [this] { journal.push_back("saved"); },
        [this](const std::string& error) { journal.push_back(error); });
    Receive("SaveImageToAlbumResult", "1");
    Receive("SaveImageToAlbumResult", "disk full");
    // The request fails immediately, yet its callbacks stay stored and serve both later results.
    // The text "1" means saved; the other text is passed on as the error.
    EXPECT_EQ(journal, (std::vector<std::string>{"iOSUtil.SaveImageToAlbum.fail", "saved", "disk full"}));
}

TEST_F(OViOSTest, VibrationReachesTheShellOnlyWhileSwitchedOn) {
    TestSupport::LogCapture log;
    adapter->SetIsOpenVibrate(true);
    adapter->VibrateShort();
    adapter->VibrateLong();
    adapter->SetIsOpenVibrate(false);
    adapter->VibrateShort();
    // VibrateShort is called twice, but the second call comes after the switch is off, so only one
    // line from the utility is expected.
    EXPECT_EQ(log.Count("OVFM.iOSUtil.VibrateShort"), 1);
    EXPECT_EQ(log.Count("OVFM.iOSUtil.VibrateLong"), 1);
    EXPECT_TRUE(log.Contains("OVSDK.isOpenVibrate = False"));
}

}  // namespace
}  // namespace OrventSDK
