/*
 * Drives the Android adapter against a scripted shell in both directions. Outgoing calls are
 * recorded and get a scripted answer or a thrown fault; results come back as JSON messages to the
 * receiver, which acts on their code and runs the callbacks stored by the request. A rewarded
 * request ends with one callback followed by RewardClose, and only one can be in flight. Login
 * callbacks are likewise spent by their first answer. The journal records callbacks and close
 * events in the order they ran.
 */
#include "sdk/platform/android/ov_android.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "platform/engine/image_codec.h"
#include "platform/engine/input.h"
#include "platform/engine/message_bus.h"
#include "platform/hosts/android_bridge.h"
#include "sdk/platform/android/android_receiver.h"
#include "sdk/platform/android/android_save_to_album.h"
#include "sdk/platform/android/android_util.h"
#include "services/vocabulary/sdk_event.h"
#include "support/log_capture.h"
#include "support/scripted_android_shell.h"
#include "support/text_image_codec.h"

namespace OrventSDK {
namespace {

class OVAndroidTest : public testing::Test {
  protected:
    OVAndroidTest() {
        // The custom advert test reads this width and height back as winSize and in the default
        // position.
        world.SetScreen({1080, 1920, 160.0f});
        auto scripted = std::make_unique<TestSupport::ScriptedAndroidShell>();
        // The bridge takes ownership on the next line, so the raw pointer is taken first; it stays
        // valid as long as the bridge keeps this shell.
        shell = scripted.get();
        world.Service<Hosts::AndroidBridge>().SetShell(std::move(scripted));
        adapter = &world.CreateObject("OrventSDK").AddComponent<OVAndroid>();
        adapter->Init();
        rewardClosed = SDKEvent::RewardClose.Subscribe(
            [this](bool earned) { journal.push_back(earned ? "close:true" : "close:false"); });
    }

    // Sends a result the way the shell does, by object and method name, then runs one frame so
    // that work put off to the next tick is done before the test looks.
    void Receive(const std::string& json) {
        world.Messages().SendMessage(AndroidReceiver::ObjectName, "ReceiverResult", json);
        world.Tick(1.0f / 60.0f);
    }

    // Members are destroyed in reverse order, so the journal outlives the world and a callback run
    // while the world closes would still find it.
    std::vector<std::string> journal;
    Engine::World world;
    TestSupport::ScriptedAndroidShell* shell = nullptr;
    OVAndroid* adapter = nullptr;
    Engine::Subscription rewardClosed;
};

TEST_F(OVAndroidTest, RewardResultRunsTheMatchingCallbackThenRewardClose) {
    // Flag 1 pays; flag 0 and a missing flag both count as failure.
    const struct {
        std::string message;
        std::vector<std::string> expected;
    } cases[] = {
        {R"({"code":2200,"flag":1})", {"suc", "close:true"}},
        {R"({"code":2200,"flag":0})", {"fail", "close:false"}},
        {R"({"code":2200})", {"fail", "close:false"}},
    };
    for (const auto& c : cases) {
        journal.clear();
        adapter->ShowReward(
            "", [this] { journal.push_back("suc"); }, [this] { journal.push_back("fail"); });
        // Each result settles its request, so the next pass is not refused as a second one in
        // flight and callPay reaches 3.
        Receive(c.message);
        EXPECT_EQ(journal, c.expected) << c.message;
    }
    EXPECT_EQ(shell->CountOf("callPay"), 3);
}

TEST_F(OVAndroidTest, ARepeatedRewardResultIsIgnored) {
    TestSupport::LogCapture log;
    adapter->ShowReward(
        "", [this] { journal.push_back("suc"); }, [this] { journal.push_back("fail"); });
    Receive(R"({"code":2200,"flag":1})");
    // The first result used up the callbacks, so this one finds nothing to settle and cannot pay
    // twice.
    Receive(R"({"code":2200,"flag":1})");
    EXPECT_EQ(journal, (std::vector<std::string>{"suc", "close:true"}));
    EXPECT_TRUE(log.Contains("OVSDK.AndroidReceiver.ReceiverResult.ignored = no rewarded request in flight"));
}

// The second caller is told at once; the first keeps its callbacks and hears the shell's result.
TEST_F(OVAndroidTest, ASecondRequestWhileOneIsInFlightIsRefused) {
    adapter->ShowReward(
        "", [this] { journal.push_back("suc:1"); }, [this] { journal.push_back("fail:1"); });
    adapter->ShowReward(
        "", [this] { journal.push_back("suc:2"); }, [this] { journal.push_back("fail:2"); });
    // The refused request gets its own failure and close event, so a RewardClose listener hears
    // one close for each request, with the refused one first.
    EXPECT_EQ(journal, (std::vector<std::string>{"fail:2", "close:false"}));
    EXPECT_EQ(shell->CountOf("callPay"), 1) << "the refused request never reaches the shell";
    Receive(R"({"code":2200,"flag":1})");
    EXPECT_EQ(journal, (std::vector<std::string>{"fail:2", "close:false", "suc:1", "close:true"}));
}

TEST_F(OVAndroidTest, AResultAfterTheTimeOutPaysNothing) {
    TestSupport::LogCapture log;
    adapter->ShowReward(
        "", [this] { journal.push_back("suc"); }, [this] { journal.push_back("fail"); });
    // One second past the limit, the settlement has closed the request as failed without any word
    // from the shell.
    world.AdvanceSeconds(RewardSettlement::AnswerTimeoutSeconds + 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"fail", "close:false"}));
    // A late success must not pay, because the caller has already been told that the request
    // failed.
    Receive(R"({"code":2200,"flag":1})");
    EXPECT_EQ(journal, (std::vector<std::string>{"fail", "close:false"}));
    EXPECT_TRUE(log.Contains("OVSDK.AndroidReceiver.ReceiverResult.ignored = no rewarded request in flight"));
}

TEST_F(OVAndroidTest, UnknownCodesAreIgnoredAndGarbageIsLogged) {
    TestSupport::LogCapture log;
    adapter->ShowReward(
        "", [this] { journal.push_back("suc"); }, [this] { journal.push_back("fail"); });
    Receive(R"({"code":7})");
    Receive("not json");
    // Neither message settles the request, so it stays in flight and no callback runs.
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.Contains("OVSDK.AndroidReceiver.ReceiverResult.json = not json"));
    EXPECT_TRUE(log.Contains("OVSDK.AndroidReceiver.ReceiverResult.error = "));
}

// The shell's Back message comes in as the Back key, which the game's Back handling reads.
TEST_F(OVAndroidTest, TheShellsBackMessageIsTheBackKey) {
    Receive(R"({"code":2300})");
    const Engine::Input& input = world.GetInput();
    // Receive has already run a frame, so the press may be visible now or only after the next
    // tick; either is accepted.
    bool pressed = input.GetKeyDown(Engine::KeyCode::Back);
    world.Tick(1.0f / 60.0f);
    pressed = pressed || input.GetKeyDown(Engine::KeyCode::Back);
    EXPECT_TRUE(pressed);
    world.Tick(1.0f / 60.0f);
    // The key is let go without a further message from the shell, so one Back message does not
    // leave it held.
    EXPECT_FALSE(input.GetKeyDown(Engine::KeyCode::Back));
    EXPECT_FALSE(input.GetKey(Engine::KeyCode::Back));
}

TEST_F(OVAndroidTest, LoginAnswersReachTheStoredCallbacksOnce) {
    AndroidUtil& util = AndroidUtil::Instance();
    // Each call stores a new pair of callbacks, which a single answer uses up.
    const auto login = [&] {
        util.GetLoginData(
            [this](const DataStruct::LoginData& data) {
                journal.push_back("suc:" + data.userTag.value_or(""));
            },
            [this](const std::string& message) { journal.push_back("fail:" + message); });
    };
    login();
    Receive(R"({"code":200,"logindata":{"userTag":"t1"}})");
    // No new login was made, so t2 reaches nobody and is missing from the journal.
    Receive(R"({"code":200,"logindata":{"userTag":"t2"}})");
    login();
    // A success code without logindata is turned into a failure.
    Receive(R"({"code":200})");
    login();
    Receive(R"({"code":500})");
    EXPECT_EQ(journal, (std::vector<std::string>{"suc:t1", "fail:ReceiverData.logindata = null",
                                                 "fail:AndroidReceiver.OnLoginFail"}));
}

TEST_F(OVAndroidTest, CustomAdvertDefaultsFollowTheScreen) {
    // Zeros ask for the defaults. On this 1080 by 1920 screen x is -440, equal to -(540 - 100),
    // and y is 860, equal to 960 - 100, where 540 and 960 are half the width and height.
    adapter->ShowCustomAd(0, 0, 0, 0);
    ASSERT_EQ(shell->CountOf("showSpotsAd"), 1);
    // Parsing and dumping again sorts the keys, so the comparison does not depend on the order in
    // which they were sent.
    const auto json = nlohmann::json::parse(std::get<std::string>(shell->calls.back().arguments.at(0)));
    EXPECT_EQ(json.dump(),
              R"({"adtype":0,"nowPos":{"height":0.0,"width":0.0,"x":-440.0,"y":860.0,"z":0.0},)"
              R"("nowSize":{"height":800.0,"width":600.0,"x":0.0,"y":0.0,"z":0.0},"pageType":"OTHER",)"
              R"("winSize":{"height":1920.0,"width":1080.0,"x":0.0,"y":0.0,"z":0.0}})");
    // The raw text does show the order of the keys: pageType directly follows adtype, and 34
    // characters reach just into the next key.
    EXPECT_EQ(AndroidUtil::Instance().GetCustomJson(0, 0, 0, 0).substr(0, 34),
              R"({"adtype":0,"pageType":"OTHER","wi)");
}

// A shell still logging in answers nothing at once and the result later, through the receiver.
TEST_F(OVAndroidTest, OnlineConfigurationFollowsALoginTheShellIsStillRunning) {
    // With this answer the request waits for a message; without it, as in the next test, a missing
    // login answer fails at once.
    shell->answers["getStringValue"] = true;
    // Success has to come first: the checks after the loop rely on its data still being there once
    // the second login has failed.
    for (const bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds);
        journal.clear();
        std::string failure;
        adapter->GetOnLineData([this] { journal.push_back("suc"); },
                               [&](const std::string& m) { failure = m; });
        EXPECT_TRUE(journal.empty());
        EXPECT_EQ(failure, "") << "nothing is decided while the login runs";
        Receive(succeeds ? R"({"code":200,"logindata":{"gameConfig":{"isAgeApp":2}}})" : R"({"code":500})");
        EXPECT_EQ(journal, succeeds ? std::vector<std::string>{"suc"} : std::vector<std::string>{});
        EXPECT_EQ(failure, succeeds ? "" : "AndroidUtil.GetLoginData == null");
    }
    ASSERT_NE(adapter->GetLoginData(), nullptr);
    EXPECT_EQ(adapter->GetAge(), 12);
}

TEST_F(OVAndroidTest, OnlineConfigurationComesFromTheShellAtOnce) {
    std::string failure;
    adapter->GetOnLineData([this] { journal.push_back("suc"); }, [&](const std::string& m) { failure = m; });
    EXPECT_EQ(failure, "AndroidUtil.GetLoginData == null");

    // An immediate answer carries the login under data, whereas the pushed message carries it
    // under logindata.
    shell->answers["getLoginData"] =
        std::string(R"({"code":200,"data":{"userTag":"x","gameConfig":{"isAgeApp":2}}})");
    adapter->GetOnLineData([this] { journal.push_back("suc"); }, [&](const std::string& m) { failure = m; });
    EXPECT_EQ(journal, std::vector<std::string>{"suc"});
    ASSERT_NE(adapter->GetLoginData(), nullptr);
    EXPECT_EQ(adapter->GetAge(), 12);

    shell->answers["getLoginData"] = std::string(R"({"code":500,"msg":"no"})");
    adapter->GetOnLineData(nullptr, [&](const std::string& m) { failure = m; });
    // For a refusal the failure callback receives the shell's whole answer, not only its msg.
    EXPECT_EQ(failure, R"({"code":500,"msg":"no"})");
}

TEST_F(OVAndroidTest, ShellFaultsBecomeNeutralAnswers) {
    TestSupport::LogCapture log;
    // Every call named here throws. The adapter has to turn that into empty text, false or a
    // failure callback and let nothing escape to the game.
    shell->throwing = {"getChannel", "getValue2", "getHeader", "showResultAd", "callPay", "Vibrate"};
    EXPECT_EQ(adapter->GetPlatformString(), "");
    EXPECT_TRUE(log.Contains("OVFM.AndroidUtil.GetLoginData.method = getChannel error = boom"));
    EXPECT_EQ(adapter->GetOpenId(), "");
    EXPECT_EQ(adapter->GetUUID(), "");
    // Starting from true shows that the callback really ran with false.
    bool reached = true;
    adapter->ShowIntersByFinish(
        3, [&](bool r) { reached = r; }, "");
    EXPECT_FALSE(reached);
    adapter->ShowReward("", nullptr, [this] { journal.push_back("fail"); });
    EXPECT_EQ(journal, (std::vector<std::string>{"fail", "close:false"}));
    // The faulted request must be released, or every later reward request would be refused as a
    // second one.
    EXPECT_FALSE(adapter->IsRewardInFlight());
    EXPECT_TRUE(log.Contains("OVSDK.AndroidUtil.ShowReward.error = boom"));
}

TEST_F(OVAndroidTest, UuidComesFromTheHeaderAndAnEmptyHeaderIsAskedAgain) {
    shell->answers["getHeader"] = std::string();
    EXPECT_EQ(adapter->GetUUID(), "");
    shell->answers["getHeader"] = std::string(R"({"uuid":"u-1","channel":"c"})");
    EXPECT_EQ(adapter->GetUUID(), "u-1");
    EXPECT_EQ(adapter->GetUUID(), "u-1");
    // Three calls ask the shell twice: the empty header is not kept, but the first filled one is,
    // so the third call uses the stored value.
    EXPECT_EQ(shell->CountOf("getHeader"), 2);
}

TEST_F(OVAndroidTest, VibrationFollowsTheSwitch) {
    adapter->SetIsOpenVibrate(true);
    adapter->VibrateShort();
    adapter->VibrateLong();
    adapter->SetIsOpenVibrate(false);
    adapter->VibrateShort();
    // The third vibration came with the switch off and never reached the shell, so the last
    // recorded call is the long one.
    ASSERT_EQ(shell->CountOf("Vibrate"), 2);
    EXPECT_EQ(std::get<int>(shell->calls[shell->calls.size() - 1].arguments.at(0)),
              OVAndroid::LongVibrationMilliseconds);
}

TEST_F(OVAndroidTest, SavedPictureIsWrittenAsPngAndIndexed) {
    // The world's codec encodes the picture, so it must be set before anything is saved.
    world.Service<Engine::ImageCoding>().SetCodec(std::make_unique<TestSupport::TextImageCodec>());
    AndroidSaveToAlbum& album = AndroidSaveToAlbum::Instance();
    album.AlbumFolder = std::filesystem::temp_directory_path() / "varnex-album-test";
    // The folder name is fixed, so files from an earlier run are cleared or the count of one below
    // would not hold.
    std::filesystem::remove_all(album.AlbumFolder);

    shell->answers["HasUserAuthorizedPermission"] = false;
    adapter->SaveImageToAlbum(
        Engine::PixelImage{1, 1, {1, 2, 3, 4}}, [this] { journal.push_back("saved"); }, nullptr);
    EXPECT_TRUE(journal.empty()) << "without the permission it asks and stops";
    EXPECT_EQ(shell->CountOf("RequestUserPermission"), 1);

    shell->answers["HasUserAuthorizedPermission"] = true;
    // The first request is not resumed once permission is given; the caller has to ask again, and
    // only this call writes a file.
    adapter->SaveImageToAlbum(
        Engine::PixelImage{1, 1, {1, 2, 3, 4}}, [this] { journal.push_back("saved"); }, nullptr);
    EXPECT_EQ(journal, std::vector<std::string>{"saved"});
    EXPECT_EQ(shell->CountOf("scanFile"), 1);
    // The next check dereferences the first directory entry, which is not allowed on an empty
    // folder, so the test stops here if the count is wrong.
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(album.AlbumFolder), {}), 1);
    EXPECT_TRUE(std::filesystem::directory_iterator(album.AlbumFolder)
                    ->path()
                    .filename()
                    .string()
                    .starts_with("image_"));
    std::filesystem::remove_all(album.AlbumFolder);
}

}  // namespace
}  // namespace OrventSDK
