/*
 * Runs the BI event queue against the dev server and checks what is sent, when, and what happens
 * to events whose upload fails. Events are recorded into a queue that leaves as one signed batch
 * when it reaches thirty events, when a minute has passed, at login, on pause, quit or host hide,
 * or on an explicit flush. Device facts, clock and time zone are fixed, so whole request bodies
 * can be compared. A test can start a second run on the same folder to see what outlives a
 * restart.
 */
#include "services/bi/pellore_bi.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/bootstrap/deployment_settings.h"
#include "framework/bootstrap/framework_event.h"
#include "framework/bootstrap/game_loader.h"
#include "framework/utility/ecryption.h"
#include "platform/engine/preferences_store.h"
#include "publisher_devserver/publisher_dev_server.h"
#include "services/bi/device_facts.h"
#include "services/bi/pellore_bi_config.h"
#include "services/context/fixed_sdk_context.h"
#include "services/support/dev_server_fixture.h"
#include "services/vocabulary/sdk_event.h"
#include "support/log_capture.h"

namespace OrventSDK {
namespace {

class FixedDeviceFacts final : public DeviceFactsProvider {
  public:
    DeviceFacts Facts() override {
        return {.applicationVersion = "2.3.4",
                .deviceName = "test-device",
                .deviceModel = "Model X",
                .processorType = "Test CPU",
                .systemMemoryMegabytes = 8192,
                .graphicsDeviceName = "Test GPU",
                .graphicsMemoryMegabytes = 1024,
                .graphicsDeviceType = "OpenGLCore",
                .graphicsDeviceVersion = "OpenGL 3.3",
                .operatingSystemFamily = "Linux",
                .operatingSystem = "Linux 6.1"};
    }
    NetworkReachability Reachability() override { return NetworkReachability::ReachableViaLocalAreaNetwork; }
};

// Runs of the app on one device folder against the dev server's tracking endpoint, with the
// shipped BI settings pointed at the server, fixed device facts, clock and time zone.
class PelloreBITest : public TestSupport::DevServerTest {
  protected:
    void SetUp() override {
        DevServerTest::SetUp();
        _folder = std::filesystem::temp_directory_path() /
                  ("varnex-bi-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The folder carries the name of the test and is emptied first. An install mark left by an
        // interrupted run would otherwise suppress the install event.
        std::filesystem::remove_all(_folder);
        std::string error;
        const auto settings = OrventFramework::DeploymentSettings::Load(
            std::filesystem::path(VARNEX_ASSET_DIR) / "settings.json", error);
        ASSERT_TRUE(settings) << error;
        PelloreBIConfig::Get().ApplyDeployment(*settings);
        std::string base = Server().BaseUrl();
        base.pop_back();
        PelloreBIConfig::Get().APIURL = base;
        SetDeviceFactsProvider(std::make_unique<FixedDeviceFacts>());
        StartRun();
    }
    void TearDown() override {
        DevServerTest::TearDown();
        std::filesystem::remove_all(_folder);
    }

    // Replaces the world but keeps the data folder, like closing and reopening the app:
    // preferences survive, queued events do not. The BI instance is fetched again and given its
    // context, clock and offset anew.
    void StartRun() {
        ResetWorld({.dataDirectory = _folder});
        bi = &PelloreBI::Instance();
        bi->Connect(sdk);
        bi->UnixMillisecondsClock = [] { return 1'700'000'000'000; };
        bi->UtcOffsetSeconds = [] { return 8 * 3600; };
    }

    std::string TrackPath() const { return "v1/track/" + PelloreBIConfig::Get().APPID; }

    // The batches that arrived, each as its list of events.
    std::vector<Json> Batches() {
        // Returns every batch stored since the test began, also those of earlier runs, so the
        // counts that tests compare are running totals. The envelope around the events is dropped.
        RunUntilIdle();
        std::vector<Json> batches;
        for (const auto& event : Server().Store().Events(TrackPath())) {
            batches.push_back(Json::parse(event.body)["$events"]);
        }
        return batches;
    }

    void Record(int count) {
        for (int i = 0; i < count; ++i) {
            // Without properties, and with -1 for level and episode, the event carries none of
            // those fields.
            bi->SendEvent(PelloreBI::UpDataType::damnit, std::nullopt, -1, -1);
        }
    }

    FixedSDKContext sdk;
    PelloreBI* bi = nullptr;

  private:
    std::filesystem::path _folder;
};

TEST_F(PelloreBITest, InstallIsRecordedOncePerInstallAsASignedBatch) {
    bi->Init();
    EXPECT_EQ(GetWorld().Preferences().GetInt(PelloreBI::InstallKey), 1) << "marked before the answer";
    RunUntilIdle();
    const auto events = Server().Store().Events(TrackPath());
    ASSERT_EQ(events.size(), 1u);
    const std::string expected =
        R"({"$uid":"player-A","$client":"test-device","$timezone":"+08","$events":[{"$action":"$install",)"
        R"("$time":1700000000000,"$seq":1,"$network_type":"Wi-Fi","$app_version":"2.3.4","$conf_version":0,)"
        R"("$props":{"$device_name":"test-device","$device_model":"Model X","$cpu_type":"Test CPU",)"
        R"("$memory":"8192","$gpu_name":"Test GPU","$gpu_memory":"1024","$gpu_type":"OpenGLCore",)"
        R"("$gpu_version":"OpenGL 3.3","$screen_width":"1080","$screen_height":"1920"},"level":1,"episode":1}]})";
    EXPECT_EQ(events[0].body, expected);
    const auto headers = nlohmann::json::parse(events[0].headers);
    // The signature is the MD5 of the exact body text followed by the signing key, so any change
    // in key order or spacing of the body changes it too.
    EXPECT_EQ(headers.value("sign", ""),
              OrventFramework::Utility::Ecryption::MD5HashString(expected + "dev-signing-key"));
    EXPECT_EQ(headers.value("Content-Type", ""), "application/json");

    // The install mark is in the preferences of the kept folder, so the second Init finds it and
    // sends nothing.
    StartRun();
    bi->Init();
    RunUntilIdle();
    EXPECT_EQ(Server().Store().Events(TrackPath()).size(), 1u) << "a later run does not install again";
}

TEST_F(PelloreBITest, TheThirtiethEventFlushesABatch) {
    const struct {
        int recorded;
        std::vector<std::size_t> batches;
    } cases[] = {{29, {}}, {30, {30}}, {31, {30}}};
    for (const auto& c : cases) {
        // Drops what the previous case left queued. Otherwise 29 + 30 events would send 30 and
        // keep 29, and the next 31 would make 60, enough for two batches instead of one.
        StartRun();
        Record(c.recorded);
        // Taken before RunUntilIdle delivers this case's batch, so it marks where the batches of
        // earlier cases end.
        const auto before = Server().Store().Events(TrackPath()).size();
        RunUntilIdle();
        std::vector<std::size_t> sizes;
        const auto all = Batches();
        for (std::size_t i = before; i < all.size(); ++i) {
            sizes.push_back(all[i].size());
        }
        EXPECT_EQ(sizes, c.batches) << c.recorded << " events";
    }
}

TEST_F(PelloreBITest, AFailedBatchGoesBackBehindNewerEvents) {
    Server().Faults().Set(TrackPath(), {.kind = DevServer::Fault::Kind::Status, .status = 503});
    Record(3);
    bi->Flash();
    // Events 4 and 5 are recorded while the batch with 1 to 3 is still on its way.
    Record(2);
    RunUntilIdle();
    // All these requests are attempts at the same batch. Its events return to the queue after the
    // last attempt has failed.
    EXPECT_EQ(Server().RequestCount(TrackPath()), PelloreBI::UploadAttempts);
    Server().Faults().Clear(TrackPath());
    bi->Flash();
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 1u);
    std::vector<int> sequence;
    for (const auto& event : batches[0]) {
        sequence.push_back(event["$seq"].get<int>());
    }
    // The returned events are appended at the end, so a batch is not necessarily sorted by $seq.
    EXPECT_EQ(sequence, (std::vector<int>{4, 5, 1, 2, 3}));
}

TEST_F(PelloreBITest, ARefusedBatchIsDroppedWithALogLine) {
    // A 400 is treated as final, unlike the 503 above: the events are discarded and not put back.
    Server().Faults().Set(TrackPath(), {.kind = DevServer::Fault::Kind::Status, .status = 400});
    TestSupport::LogCapture log;
    Record(3);
    bi->Flash();
    RunUntilIdle();
    EXPECT_TRUE(log.Contains("PelloreBI.Send.refused 400: 3 events dropped"));
    Server().Faults().Clear(TrackPath());
    // With the fault gone, a flush would succeed if anything were queued, so an unchanged request
    // count shows an empty queue.
    const auto before = Server().RequestCount(TrackPath());
    bi->Flash();
    RunUntilIdle();
    EXPECT_EQ(Server().RequestCount(TrackPath()), before) << "nothing was queued again";
}

TEST_F(PelloreBITest, AnOutageThatLastsKeepsTheQueueBounded) {
    Server().Faults().Set(TrackPath(), {.kind = DevServer::Fault::Kind::Status, .status = 503});
    TestSupport::LogCapture log;
    // Integer division drops the remainder, and the two extra rounds make up for it: the total
    // exceeds the queue limit by more than one full batch, whatever the two constants are.
    const int batches = static_cast<int>(PelloreBI::MaxQueuedEvents) / PelloreBI::MaxDataCount + 2;
    for (int i = 0; i < batches; ++i) {
        Record(PelloreBI::MaxDataCount);
        RunUntilIdle();
    }
    EXPECT_TRUE(log.Contains("PelloreBI.queue full"));
    Server().Faults().Clear(TrackPath());
    bi->Flash();
    const auto arrived = Batches();
    ASSERT_FALSE(arrived.empty());
    // One flush sends the whole backlog as a single batch. The flush threshold does not split it,
    // and its size is exactly the queue limit.
    EXPECT_EQ(arrived.back().size(), PelloreBI::MaxQueuedEvents);
}

TEST_F(PelloreBITest, FlushesEveryMinuteOnPauseQuitAndHostHide) {
    OrventFramework::GameLoader::FindOrCreate(GetWorld());
    bi->Init();
    const auto batches = [this] { return Batches().size(); };
    // This first batch is the install event sent by Init.
    ASSERT_EQ(batches(), 1u);
    Record(1);
    // 58 s leaves the recorded event waiting, and another 2.5 s, 60.5 s in all, passes the
    // one-minute mark.
    GetWorld().AdvanceSeconds(58.0f);
    EXPECT_EQ(batches(), 1u);
    GetWorld().AdvanceSeconds(2.5f);
    EXPECT_EQ(batches(), 2u);

    const std::function<void()> triggers[] = {
        [] { OrventFramework::FrameworkEvent::MonoApplicationPause.Raise(true); },
        [] { OrventFramework::FrameworkEvent::MonoApplicationQuit.Raise(); },
        [] { SDKEvent::WeChatHide.Raise(); },
    };
    std::size_t expected = 2;
    for (const auto& trigger : triggers) {
        Record(1);
        // One event is waiting at this point, so an unwanted flush on resume would show up as an
        // extra batch.
        OrventFramework::FrameworkEvent::MonoApplicationPause.Raise(false);
        EXPECT_EQ(batches(), expected) << "resuming is no trigger";
        trigger();
        EXPECT_EQ(batches(), ++expected);
    }
}

TEST_F(PelloreBITest, EventsLeaveOutWhatTheCallerDidNotGive) {
    bi->SendEvent(PelloreBI::UpDataType::setProfileOnce, std::nullopt, -1, -1);
    // Level 0 is a real value and is sent, while -1 for the episode leaves that key out.
    bi->SendEvent(PelloreBI::UpDataType::incProfile, OrventFramework::StringDictionary{{"coins", "5"}}, 0,
                  -1);
    bi->TrackLogin(OrventFramework::SystemLanguage::English, 2, 3);
    const auto batches = Batches();
    // Three events are far below the threshold and nothing here calls Flash, so the login event
    // alone sends them, together with the two queued before it.
    ASSERT_EQ(batches.size(), 1u) << "login flushes at once";
    ASSERT_EQ(batches[0].size(), 3u);
    EXPECT_EQ(batches[0][0].dump(),
              R"({"$action":"$$setProfileOnce","$time":1700000000000,"$seq":1,"$network_type":"Wi-Fi",)"
              R"("$app_version":"2.3.4","$conf_version":0})");
    EXPECT_EQ(batches[0][1]["$props"].dump(), R"({"coins":"5"})");
    EXPECT_EQ(batches[0][1]["level"], 0);
    EXPECT_FALSE(batches[0][1].contains("episode"));
    const Json& login = batches[0][2];
    EXPECT_EQ(login["$action"], "$login");
    EXPECT_EQ(login["$props"]["$os"], "Linux");
    EXPECT_EQ(login["$props"]["$os_version"], "Linux 6.1");
    EXPECT_EQ(login["$props"]["$language"], "English");
    EXPECT_TRUE(login["$props"].contains("$sys_language"));
    EXPECT_EQ(login["episode"], 3);
}

TEST(PelloreBITimeZone, WholeHoursOfTheOffsetWithTwoDigits) {
    // The offset is cut toward zero to whole hours: 19,800 s is 5.5 h and gives 05, and -34,200 s
    // is -9.5 h and gives -09. The plus sign is fixed text, so a negative offset shows both signs,
    // and half an hour below zero becomes +00.
    const struct {
        int seconds;
        const char* text;
    } cases[] = {{8 * 3600, "+08"},
                 {-5 * 3600, "+-05"},
                 {5 * 3600 + 1800, "+05"},
                 {0, "+00"},
                 {-(9 * 3600 + 1800), "+-09"},
                 {-1800, "+00"},
                 {12 * 3600 + 2700, "+12"}};
    for (const auto& c : cases) {
        EXPECT_EQ(PelloreBI::TimeZoneText(c.seconds), c.text) << c.seconds;
    }
}

}  // namespace
}  // namespace OrventSDK
