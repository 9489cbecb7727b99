/*
 * Plays the archive end to end against a local dev server: values written through the storage
 * manager gather in a pool, an upload sends the pool as a batch, and a download compares versions
 * before it writes the server's entries into preferences. Most tests start a named device, write
 * or inject a fault, trigger the transfer, pump frames until the network is idle and then look at
 * pool, preferences and server. Devices that share a player share an archive, which is how one
 * device's upload reaches another. Assertions on a transfer's outcome have to follow the pumping,
 * since answers arrive while frames run.
 */
#include "services/storage_archive/archives_manager.h"

#include <gtest/gtest.h>

#include "framework/bootstrap/framework_config.h"
#include "framework/utility/ecryption.h"
#include "platform/engine/preferences_store.h"
#include "services/storage_archive/archive_fixture.h"
#include "services/storage_archive/storager_manager.h"
#include "services/vocabulary/sdk_config.h"
#include "services/vocabulary/sdk_event.h"
#include "support/log_capture.h"

namespace OrventSDK {
namespace {

using DevServer::Fault;
using nlohmann::json;
using OrventFramework::Utility::Ecryption;
using namespace std::chrono_literals;

class ArchivesManagerTest : public TestSupport::ArchiveTest {
  protected:
    // Runs a download decision; the statue and message it reported.
    std::pair<OrventSDKGetArchivesStatue, std::string> Download() {
        // The starting pair matches neither a success nor a failure, so a callback that is not
        // called shows up as a mismatch.
        std::pair<OrventSDKGetArchivesStatue, std::string> result{OrventSDKGetArchivesStatue::ISNULL,
                                                                  "not called"};
        // The callback holds a reference to the local pair, so the frames that deliver the answer
        // have to run before this method returns.
        ArchivesManager::Instance().GetOnlineData(
            [&result](OrventSDKGetArchivesStatue statue, const std::string& message) {
                result = {statue, message};
            });
        RunUntilIdle();
        return result;
    }

    StoragerManager& Store() { return StoragerManager::Instance(); }
};

TEST_F(ArchivesManagerTest, RoundTripToAFreshDeviceOnBothChannels) {
    for (const int channel : {1, 2}) {
        SDKConfig::Get().ArchivesChannel = channel;
        // Both rounds use the same server, so each channel gets its own player and starts from an
        // empty archive.
        const std::string player = "round-trip-" + std::to_string(channel);
        StartDevice("A" + std::to_string(channel), player);
        Store().SetString(StoragerManager::ov_cur_login_date, "2026-12-23");
        Store().SetInt(StoragerManager::ov_login_times, 3);
        // 0.25 has an exact binary form, so the trip through JSON text can be checked with plain
        // equality.
        Store().SetFloat("ov_volume", 0.25f);
        Store().SetInt(StoragerManager::ov_isPrivacy, 1);
        ArchivesManager::Instance().Flash();
        RunUntilIdle();
        // The key holds the number for the next upload: the first batch went out as 1, so it reads
        // 2 now.
        EXPECT_EQ(PreferenceInt(ArchivesManager::DataVersionKey), 2) << channel;
        // An entry repeats its own key in "k" and carries its type in "t", here 1 for an integer.
        EXPECT_EQ(ServerEntries(player)["ov_login_times"],
                  (json{{"t", 1}, {"k", "ov_login_times"}, {"v", 3}}));
        EXPECT_TRUE(Pool().contains(ArchivesManager::LastArchivesTimeKey));  // queued for the next upload

        StartDevice("B" + std::to_string(channel), player);
        // A new device must name the keys and types it accepts before it downloads; a restore
        // skips a key that was not admitted.
        RestoreKeys({{StoragerManager::ov_cur_login_date, KeyType::String},
                     {StoragerManager::ov_login_times, KeyType::Int},
                     {"ov_volume", KeyType::Float},
                     {StoragerManager::ov_isPrivacy, KeyType::Int}});
        EXPECT_EQ(Download(), std::make_pair(OrventSDKGetArchivesStatue::SUCCESS, std::string("suc")))
            << channel;
        auto& preferences = GetWorld().Preferences();
        EXPECT_EQ(preferences.GetString(StoragerManager::ov_cur_login_date), "2026-12-23");
        EXPECT_EQ(preferences.GetInt(StoragerManager::ov_login_times), 3);
        EXPECT_EQ(preferences.GetFloat("ov_volume"), 0.25f);
        EXPECT_EQ(preferences.GetInt(StoragerManager::ov_isPrivacy), 1);
        EXPECT_EQ(PreferenceInt(ArchivesManager::DataVersionKey), 2);  // the server's 1, plus one
        EXPECT_TRUE(Pool().empty());                                   // a download is not queued again
    }
}

TEST_F(ArchivesManagerTest, RefusedUploadsPutTheBatchBackAndALaterUploadDeliversIt) {
    // Rows cover failed exchanges as well as answers that arrive but refuse or make no sense, such
    // as a body with code 500 or a JSON array. A null logLine means that no upload error may be
    // logged at all.
    const struct {
        int channel;
        const char* path;
        Fault fault;
        const char* logLine;  // written to the platform log without a channel prefix
    } cases[] = {
        {2,
         "mini/archives/mongoSaveArchives",
         {.kind = Fault::Kind::Status, .status = 500},
         R"(ArchivesManager.UpLoading.error1.{"msg":"injected fault","code":500})"},
        {2,
         "mini/archives/mongoSaveArchives",
         {.kind = Fault::Kind::Drop},
         "ArchivesManager.UpLoading.error1."},
        {2,
         "mini/archives/mongoSaveArchives",
         {.kind = Fault::Kind::Garbage},
         "ArchivesManager.UpLoading.error2.the answer is not a JSON object"},
        {1,
         "mini/archives/saveArchives",
         {.kind = Fault::Kind::Body, .body = R"({"code":500,"msg":"full"})"},
         nullptr},
        {1,
         "mini/archives/saveArchives",
         {.kind = Fault::Kind::Body, .body = "[]"},
         "ArchivesManager.UpLoading.error.the answer is not a JSON object"},
        {1, "mini/archives/saveArchives", {.kind = Fault::Kind::Truncate}, nullptr},
    };
    int run = 0;
    for (const auto& c : cases) {
        SDKConfig::Get().ArchivesChannel = c.channel;
        const std::string player = "refused-" + std::to_string(run);
        // The increment happens here, so failure messages print one more than the player's suffix:
        // the first row plays "refused-0" and reports 1.
        StartDevice("device-" + std::to_string(run++), player);
        Server().Faults().Set(c.path, c.fault);
        Store().SetInt("k1", 1);
        Store().SetString("k2", "two");
        TestSupport::LogCapture log;
        ArchivesManager::Instance().Flash();
        RunUntilIdle();
        // The refused batch has to be back in the pool, or its values would be lost to the next
        // upload.
        EXPECT_TRUE(Pool().contains("k1") && Pool().contains("k2")) << c.path << " " << run;
        // The whole text is compared, so a prefix would fail the match. The null test comes first
        // because comparing a string with a null pointer is undefined.
        const bool logged = std::any_of(log.Lines().begin(), log.Lines().end(), [&c](const auto& line) {
            return c.logLine != nullptr && line.text == c.logLine;
        });
        EXPECT_EQ(logged, c.logLine != nullptr) << run;
        // The shared stem matches the error, error1 and error2 lines alike, so this also catches a
        // second report of the same failure.
        EXPECT_EQ(log.Count("ArchivesManager.UpLoading.error"), c.logLine != nullptr ? 1 : 0) << run;
        // A refused upload must not advance the version: on this fresh device the key has not been
        // written yet.
        EXPECT_FALSE(GetWorld().Preferences().HasKey(ArchivesManager::DataVersionKey)) << run;
        EXPECT_TRUE(ServerEntries(player).empty()) << run;

        // k1 is waiting in the pool as 1 from the refused batch; the newer 5 must replace it,
        // while k2 travels with its old value.
        Store().SetInt("k1", 5);
        Server().Faults().Clear(c.path);
        ArchivesManager::Instance().Flash();
        RunUntilIdle();
        const json entries = ServerEntries(player);
        EXPECT_EQ(entries["k1"]["v"], 5) << run;
        EXPECT_EQ(entries["k2"]["v"], "two") << run;
        // The check names k1 instead of asking for an empty pool, because a successful upload
        // queues its own time stamp.
        EXPECT_FALSE(Pool().contains("k1")) << run;
        // One delivered upload gives 2, so the refused attempt used up no version number.
        EXPECT_EQ(PreferenceInt(ArchivesManager::DataVersionKey), 2) << run;
    }
}

TEST_F(ArchivesManagerTest, WritesDuringAFailingUploadWin) {
    StartDevice("A");
    // The limit must run out before the delayed answer comes, so that the upload fails on the
    // client's side.
    OrventFramework::FrameworkConfig::Get().HttpTimeout = 1;
    Server().Faults().Set("mini/archives/mongoSaveArchives", {.kind = Fault::Kind::Delay, .delay = 1500ms});
    Store().SetInt("k1", 1);
    Store().SetInt("k2", 2);
    ArchivesManager::Instance().Flash();
    // One frame puts the request under way, so the write below competes with a batch that has
    // already left the pool.
    GetWorld().AdvanceFrames(1);
    Store().SetInt("k1", 10);
    RunUntilIdle();  // the upload times out and comes back
    // Putting the batch back fills gaps only: k1 keeps the newer 10 over the batch's 1, and k2,
    // which was not written again, returns as 2.
    EXPECT_EQ(Pool()["k1"]["v"], 10);
    EXPECT_EQ(Pool()["k2"]["v"], 2);
}

TEST_F(ArchivesManagerTest, PoolOutlivesAServerThatIsDownForTheWholeRun) {
    StartDevice("A");
    // Set after the device has started, because remaking the world points the base URL at the dev
    // server again. The tests count on nothing listening on this port.
    OrventFramework::FrameworkConfig::Get().BaseUrl = "http://127.0.0.1:1/";
    for (int i = 0; i < 5; ++i) {
        Store().SetInt("level_" + std::to_string(i), i);
    }
    ArchivesManager::Instance().Flash();
    RunUntilIdle();
    // Pausing triggers a second failing upload, so the batch goes out and comes back twice without
    // losing or doubling a key.
    GetWorld().SetApplicationPaused(true);
    RunUntilIdle();
    // Exactly five also shows that a failed upload does not queue the time stamp.
    EXPECT_EQ(Pool().size(), 5u);

    StartDevice("A");  // restart with the server back
    // The pool is read back from what the device stored, so waiting changes survive a restart.
    EXPECT_EQ(Pool().size(), 5u);
    ArchivesManager::Instance().Flash();
    RunUntilIdle();
    // The time stamp queued by this upload belongs to the next batch and is not counted here.
    EXPECT_EQ(ServerEntries().size(), 5u);
    EXPECT_EQ(ServerEntries()["level_4"]["v"], 4);
}

TEST_F(ArchivesManagerTest, NothingIsUploadedWhileTheArchiveIsOff) {
    auto& sdk = StartDevice("A");
    sdk.archive = false;
    TestSupport::LogCapture log;
    // 120 writes over 110 names pass the hundred-key threshold, and key_0 to key_9 are written
    // twice: key_0 gets 0 and later 110.
    for (int i = 0; i < 120; ++i) {
        Store().SetInt("key_" + std::to_string(i % 110), i);
    }
    ArchivesManager::Instance().Flash();
    // Long enough for the upload timer, so the key count, the explicit flush and the timer have
    // each had their chance.
    GetWorld().AdvanceSeconds(301.0f);
    RunUntilIdle();
    EXPECT_EQ(Uploads(), 0);
    EXPECT_TRUE(log.Contains("OVSDK.ArchivesManager.Send.IsArchive = false"));
    // The switch is set again for the restarted device, before its pool is examined.
    StartDevice("A").archive = false;
    EXPECT_EQ(Pool().size(), 110u);
    // The later of the two writes, at i = 110, is the one that was kept.
    EXPECT_EQ(Pool()["key_0"]["v"], 110);
}

TEST_F(ArchivesManagerTest, UploadTriggers) {
    StartDevice("A");
    // All rows share one world, so their order matters: quitting comes last because it ends the
    // run.
    const struct {
        const char* name;
        std::function<void()> trigger;
    } triggers[] = {
        {"timer", [this] { GetWorld().AdvanceSeconds(300.5f); }},
        {"pause", [this] { GetWorld().SetApplicationPaused(true); }},
        {"host hide", [] { SDKEvent::WeChatHide.Raise(); }},
        {"flash", [] { ArchivesManager::Instance().Flash(); }},
        {"W key",
         [this] {
             GetWorld().GetInput().PushKeyDown(Engine::KeyCode::W);
             GetWorld().AdvanceFrames(1);
         }},
        {"quit", [this] { GetWorld().Quit(); }},
    };
    for (const auto& t : triggers) {
        // Each row writes a key of its own, which gives the upload something to send and ties it
        // to its trigger.
        Store().SetInt(std::string("trigger_") + t.name, 1);
        // In the timer row the 300.5 s come on top of these 100, 400.5 in all: enough for one
        // period of 300 s and short of two.
        GetWorld().AdvanceSeconds(100.0f);  // the timer restarts at every upload; stay below it
        RunUntilIdle();
        const int before = Uploads();
        t.trigger();
        RunUntilIdle();
        // Exactly one more: a trigger that sends twice fails here just like one that sends
        // nothing.
        EXPECT_EQ(Uploads(), before + 1) << t.name;
        EXPECT_TRUE(ServerEntries().contains(std::string("trigger_") + t.name)) << t.name;
        // Undoes the pause row, so that the rows after it run in an active application.
        GetWorld().SetApplicationPaused(false);
    }
}

TEST_F(ArchivesManagerTest, HundredthKeyUploadsAtOnceAndRepeatsAreSentOnce) {
    StartDevice("A");
    Store().SetInt("key_0", 1);
    Store().SetInt("key_0", 2);
    Store().SetFloat("key_0", 3.0f);  // an integer slot keeps its type while the value reads as it
    // Adds 98 names to key_0, whose three writes count once: 99 keys, one short of the threshold.
    for (int i = 1; i < 99; ++i) {
        Store().SetInt("key_" + std::to_string(i), i);
    }
    RunUntilIdle();
    EXPECT_EQ(Uploads(), 0);
    // The hundredth distinct key starts the upload without a flush or a timer.
    Store().SetInt("key_99", 99);
    RunUntilIdle();
    EXPECT_EQ(Uploads(), 1);
    EXPECT_EQ(ServerEntries().size(), 100u);
    // The last write decides the entry: type 2 with 3.0, not the integers before it.
    EXPECT_EQ(ServerEntries()["key_0"], (json{{"t", 2}, {"k", "key_0"}, {"v", 3.0}}));
}

TEST_F(ArchivesManagerTest, DownloadDecision) {
    // The server holds version 3 of this player's archive.
    StartDevice("seed");
    // Raising the local number first makes the upload go out as version 3.
    GetWorld().Preferences().SetInt(ArchivesManager::DataVersionKey, 3);
    Store().SetInt("coins", 42);
    ArchivesManager::Instance().Flash();
    RunUntilIdle();

    // A local number above the server's 3 needs no download; 3 or less restores and leaves 3 + 1 =
    // 4. Channel 7 passes the comparison but names no known channel, so it fails and writes no
    // version.
    const struct {
        std::optional<int> local;
        int channel;
        std::pair<OrventSDKGetArchivesStatue, std::string> result;
        int versionAfter;
    } cases[] = {
        // A device's number is the version its next upload sends: at 3, the server's 3 came
        // from another device.
        {4, 2, {OrventSDKGetArchivesStatue::FAIL, "不需要读档"}, 4},
        {5, 2, {OrventSDKGetArchivesStatue::FAIL, "不需要读档"}, 5},
        {3, 2, {OrventSDKGetArchivesStatue::SUCCESS, "suc"}, 4},
        {2, 2, {OrventSDKGetArchivesStatue::SUCCESS, "suc"}, 4},
        {std::nullopt, 7, {OrventSDKGetArchivesStatue::FAIL, "ArchivesChannel 7"}, -1},
        {std::nullopt, 2, {OrventSDKGetArchivesStatue::SUCCESS, "suc"}, 4},
        {0, 1, {OrventSDKGetArchivesStatue::SUCCESS, "suc"}, 4},
    };
    int device = 0;
    for (const auto& c : cases) {
        SDKConfig::Get().ArchivesChannel = c.channel;
        // A new device name gives empty preferences, while the player stays the one whose archive
        // was seeded.
        StartDevice("device-" + std::to_string(device++));
        RestoreKeys({{"coins", KeyType::Int}});
        if (c.local) {
            GetWorld().Preferences().SetInt(ArchivesManager::DataVersionKey, *c.local);
        }
        TestSupport::LogCapture log;
        EXPECT_EQ(Download(), c.result) << device;
        // The default of -1 tells a key that was not written from any number in the table.
        EXPECT_EQ(PreferenceInt(ArchivesManager::DataVersionKey, -1), c.versionAfter) << device;
        EXPECT_EQ(GetWorld().Preferences().GetInt("coins"), c.result.second == "suc" ? 42 : 0) << device;
        // A device without a version counts as 1 in the comparison, which is why value_or(1)
        // appears here; a stored 0 is logged as 0.
        EXPECT_TRUE(log.Contains("OVSDK.ArchivesManager.GetOnlineData.LocalVersion:" +
                                 std::to_string(c.local.value_or(1)) + " OnlineVersion:3"))
            << device;
    }
}

TEST_F(ArchivesManagerTest, WithoutLoginDataNothingIsDownloadedOrDropped) {
    auto& sdk = StartDevice("A");
    // Without login data there is no online version to compare with and no upload either, so the
    // pool has to hold on to the change.
    sdk.loginData.reset();
    EXPECT_EQ(Download(), std::make_pair(OrventSDKGetArchivesStatue::FAIL, std::string("未获取到在线数据")));
    TestSupport::LogCapture log;
    Store().SetInt("kept", 1);
    ArchivesManager::Instance().Flash();
    RunUntilIdle();
    EXPECT_TRUE(log.Contains("OVSDK.ArchivesManager.UpLoading.loginData = null"));
    EXPECT_TRUE(Pool().contains("kept"));
}

TEST_F(ArchivesManagerTest, FailedDownloadsApplyNothingAndKeepTheVersion) {
    // Channel 2 answers are gzip-compressed, so a handmade body must be packed to get past
    // unpacking and reach the later checks.
    const auto packed = [](const std::string& text) {
        const auto bytes = Ecryption::GzipEncryptByte(text);
        return std::string(bytes.begin(), bytes.end());
    };
    // The rows fail at successive stages: the exchange, the outer answer, and the archive text
    // inside it. "[1]" is valid JSON but not an object, so it is no archive.
    const struct {
        int channel;
        Fault fault;
        std::string message;
        // Null means that the log is not checked for this row.
        const char* logLine;
    } cases[] = {
        {1, {.kind = Fault::Kind::Drop}, "", nullptr},
        {1, {.kind = Fault::Kind::Garbage}, "the answer is not a JSON object", nullptr},
        {1,
         {.kind = Fault::Kind::Body, .body = R"({"code":404,"msg":"none"})"},
         R"({"code":404,"msg":"none"})",
         nullptr},
        {1,
         {.kind = Fault::Kind::Body,
          .body = R"({"code":200,"data":{"archivesVersion":3,"archivesContent":"%%%"}})"},
         "archivesContent is not an archive",
         "OVSDK.ArchivesManager.Cover.fail archivesContent is not an archive"},
        {2,
         {.kind = Fault::Kind::Garbage},
         "jsonStr = null",
         "OVSDK.ArchivesManager.GetArchiveMongo.fail jsonStr = null"},
        {2,
         {.kind = Fault::Kind::Body, .body = packed(R"({"archivesVersion":3,"archivesContent":""})")},
         "archivesContent = null",
         "OVSDK.ArchivesManager.GetArchiveMongo.fail archivesContent = null"},
        {2,
         {.kind = Fault::Kind::Body, .body = packed(R"({"archivesVersion":3,"archivesContent":"[1]"})")},
         "archivesContent is not an archive",
         nullptr},
    };
    int device = 0;
    for (const auto& c : cases) {
        SDKConfig::Get().ArchivesChannel = c.channel;
        auto& sdk = StartDevice("device-" + std::to_string(device++));
        // Set by hand because the server has no archive for this test; 3 beats the fresh device's
        // 1, so the download is attempted.
        sdk.loginData->archivesVersion = 3;
        const char* path =
            c.channel == 1 ? "mini/archives/getArchivesCategory" : "mini/archives/mongoGetArchives";
        Server().Faults().Set(path, c.fault);
        TestSupport::LogCapture log;
        EXPECT_EQ(Download(), std::make_pair(OrventSDKGetArchivesStatue::FAIL, c.message)) << device;
        if (c.logLine != nullptr) {
            EXPECT_TRUE(log.Contains(c.logLine)) << device;
        }
        // With the version unwritten, a later attempt still finds the server ahead and tries
        // again.
        EXPECT_FALSE(GetWorld().Preferences().HasKey(ArchivesManager::DataVersionKey)) << device;
        EXPECT_FALSE(GetWorld().Preferences().HasKey("coins")) << device;
        Server().Faults().Clear(path);
    }
}

TEST_F(ArchivesManagerTest, CoverSkipsEntriesItCannotRead) {
    StartDevice("A");
    RestoreKeys({{"c", KeyType::Int}, {"renamed", KeyType::String}, {"j", KeyType::Float}});
    // Values are JSON texts inside the outer object, so one bad entry leaves the others readable.
    // "e" is 2^32, too large for a 32-bit integer, and "f" is beyond the range of a float; "h" is
    // not a text at all.
    const std::string archive =
        json{
            {"a", R"({"t":9,"k":"a","v":1})"},
            {"b", R"({"t":1,"k":"b","v":null})"},
            {"c", R"({"t":1,"k":"c","v":7})"},
            {"d", R"({"t":1,"k":"d","v":"seven"})"},
            {"e", R"({"t":1,"k":"e","v":4294967296})"},
            {"f", R"({"t":2,"k":"f","v":1e300})"},
            {"g", "not json"},
            {"h", 5},
            {"i", R"({"t":0,"k":"renamed","v":"text"})"},
            {"j", R"({"t":2,"k":"j","v":3})"},
        }
            .dump();
    // Parsing accepts the outer object even with broken entries inside; those are sorted out one
    // by one in Cover.
    const auto entries = ArchiveEntries::Parse(archive);
    ASSERT_TRUE(entries);
    TestSupport::LogCapture log;
    ArchivesManager::Instance().Cover(*entries);
    auto& preferences = GetWorld().Preferences();
    EXPECT_EQ(preferences.GetInt("c"), 7);
    EXPECT_EQ(preferences.GetString("renamed"), "text");  // written under its "k"
    EXPECT_EQ(preferences.GetFloat("j"), 3.0f);
    // "i" is listed although its entry was applied, because the value went to "renamed".
    for (const char* skipped : {"a", "b", "d", "e", "f", "g", "h", "i"}) {
        EXPECT_FALSE(preferences.HasKey(skipped)) << skipped;
    }
    EXPECT_TRUE(log.Contains("OVSDK.ArchivesManager.Cover.skip a: unknown type"));
    EXPECT_TRUE(log.Contains("OVSDK.ArchivesManager.Cover.skip b: null value"));
    // Seven skips: a, b, d, e, f, g and h.
    EXPECT_EQ(log.Count("OVSDK.ArchivesManager.Cover.skip"), 7);
    EXPECT_FALSE(ArchiveEntries::Parse("[]"));
    EXPECT_FALSE(ArchiveEntries::Parse("{"));
}

TEST_F(ArchivesManagerTest, PrefixedKeysTravelUnchanged) {
    SDKConfig::Get().ArchivesAddPrefix = true;
    SDKConfig::Get().GameName = "tiles_";
    StartDevice("A");
    Store().SetInt(StoragerManager::ov_login_times, 2);
    EXPECT_EQ(GetWorld().Preferences().GetInt("tiles_ov_login_times"), 2);
    EXPECT_EQ(Store().GetInt(StoragerManager::ov_login_times), 2);
    // The pool and the server hold the name with its prefix, so a restore can write it as it
    // stands.
    EXPECT_TRUE(Pool().contains("tiles_ov_login_times"));
    ArchivesManager::Instance().Flash();
    RunUntilIdle();
    StartDevice("B");
    // The admitted name must be the stored form, since that is what the archive contains.
    RestoreKeys({{StoragerManager::StoredKey(StoragerManager::ov_login_times), KeyType::Int}});
    EXPECT_EQ(Download().first, OrventSDKGetArchivesStatue::SUCCESS);
    EXPECT_EQ(GetWorld().Preferences().GetInt("tiles_ov_login_times"), 2);
    // Adding the prefix again on restore would put the value under a name that the game does not
    // read.
    EXPECT_FALSE(GetWorld().Preferences().HasKey("tiles_tiles_ov_login_times"));
}

TEST_F(ArchivesManagerTest, DeleteKeyLeavesTheCloudCopy) {
    StartDevice("A");
    Store().SetInt("gone", 1);
    ArchivesManager::Instance().Flash();
    RunUntilIdle();
    // Puts the key back into the pool, so that the deletion has a waiting change to remove.
    Store().SetInt("gone", 2);
    Store().DeleteKey("gone");
    EXPECT_FALSE(Store().HasKey("gone"));
    EXPECT_FALSE(Pool().contains("gone"));
    ArchivesManager::Instance().Flash();
    RunUntilIdle();
    // Deleting sends nothing to the server and drops the waiting 2, so the uploaded 1 remains.
    EXPECT_EQ(ServerEntries()["gone"]["v"], 1);
}

TEST_F(ArchivesManagerTest, AKeyDeletedWhileItsBatchIsInFlightStaysDeletedWhenTheUploadFails) {
    StartDevice("A");
    Server().Faults().Set("mini/archives/mongoSaveArchives", {.kind = Fault::Kind::Status, .status = 500});
    Store().SetInt("gone", 1);
    Store().SetInt("kept", 2);
    ArchivesManager::Instance().Flash();
    // No frame has run since the flush, so the batch is out and its answer is still to come.
    Store().DeleteKey("gone");
    EXPECT_FALSE(Pool().contains("gone")) << "the mirror of the batch in flight";
    RunUntilIdle();
    // The failure returns the batch to the pool, and the deleted key must not come back with it.
    EXPECT_FALSE(Pool().contains("gone"));
    EXPECT_TRUE(Pool().contains("kept"));
    Server().Faults().Clear("mini/archives/mongoSaveArchives");
    ArchivesManager::Instance().Flash();
    RunUntilIdle();
    EXPECT_FALSE(ServerEntries().contains("gone"));
    EXPECT_EQ(ServerEntries()["kept"]["v"], 2);
}

// A gate that gives one verdict and counts what it was told.
class VerdictGate final : public ArchiveRestoreGate {
  public:
    // The manager takes ownership of the gate, so the count lives in the test's variable, where it
    // can still be read.
    explicit VerdictGate(Verdict verdict, int& queued) : _verdict(verdict), _queued(queued) {}
    // Admits a single key, as an integer; every other name gets no type.
    std::optional<KeyType> RestorableType(std::string_view key) const override {
        return key == "settings_Coins" ? std::optional(KeyType::Int) : std::nullopt;
    }
    Verdict Judge(std::vector<Category>&) override { return _verdict; }
    void Restored() override {}
    void QueueLocalProgress() override { ++_queued; }

  private:
    Verdict _verdict;
    int& _queued;
};

TEST_F(ArchivesManagerTest, ARestoreWritesOnlyWhatTheGateAdmits) {
    using Verdict = ArchiveRestoreGate::Verdict;
    const std::string coins = R"({"t":1,"k":"settings_Coins","v":900})";
    const std::string installId = R"({"t":0,"k":"desktop_shell_uuid","v":"taken-over"})";
    const std::string lastTime = R"({"t":0,"k":"last_archives_time","v":"2026-12-24 10:00:00"})";
    // Keeping local progress still moves the version to 4 and queues that progress once, whereas a
    // refusal leaves the version unset. In the last row the gate agrees, but a text where an
    // integer is kept turns down the whole archive, not just that entry.
    const struct {
        std::optional<Verdict> verdict;  // no gate at all
        std::string coinsEntry;
        int coinsAfter;
        int versionAfter;
        int queued;
        const char* logLine;
    } cases[] = {
        {std::nullopt, coins, 5, 4, 0,
         "ArchivesManager.Cover.skip settings_Coins: not a key the archive restores"},
        {Verdict::Restore, coins, 900, 4, 0, "ArchivesManager.Cover.skip desktop_shell_uuid"},
        {Verdict::KeepLocal, coins, 5, 4, 1, nullptr},
        {Verdict::Refuse, coins, 5, -1, 0, nullptr},
        {Verdict::Restore, R"({"t":0,"k":"settings_Coins","v":"900"})", 5, -1, 0,
         "ArchivesManager.Cover.refuse settings_Coins: archived as type 0, kept as type 1; progress "
         "untouched"},
    };
    int device = 0;
    for (const auto& c : cases) {
        const std::string name = "gate-" + std::to_string(device++);
        auto& sdk = StartDevice(name, name);
        sdk.loginData->archivesVersion = 3;
        int queued = 0;
        if (c.verdict) {
            ArchivesManager::Instance().SetRestoreGate(std::make_unique<VerdictGate>(*c.verdict, queued));
        }
        auto& preferences = GetWorld().Preferences();
        // Written straight to preferences, so these values stand for local progress without
        // passing through the storage manager.
        preferences.SetInt("settings_Coins", 5);
        preferences.SetString("desktop_shell_uuid", "mine");
        const std::string archive = json{
            {"settings_Coins", c.coinsEntry},
            {"desktop_shell_uuid", installId},
            {"last_archives_time",
             lastTime}}.dump();
        Server().Faults().Set("mini/archives/mongoGetArchives",
                              {.kind = Fault::Kind::Body, .body = [&archive] {
                                   // Two layers: the archive is dumped to text, placed in the
                                   // answer as a string, and the answer is then compressed.
                                   const auto bytes = Ecryption::GzipEncryptByte(
                                       json{{"archivesVersion", 3}, {"archivesContent", archive}}.dump());
                                   return std::string(bytes.begin(), bytes.end());
                               }()});
        TestSupport::LogCapture log;
        Download();
        EXPECT_EQ(preferences.GetInt("settings_Coins"), c.coinsAfter) << device;
        // The gate gives this key no type, so another device's id must not replace the local one
        // in any row.
        EXPECT_EQ(preferences.GetString("desktop_shell_uuid"), "mine") << device;
        EXPECT_EQ(PreferenceInt(ArchivesManager::DataVersionKey, -1), c.versionAfter) << device;
        EXPECT_EQ(queued, c.queued) << device;
        if (c.logLine != nullptr) {
            EXPECT_TRUE(log.Contains(c.logLine)) << device;
        }
        // A verdict of Restore is not enough, since the last row has it and is refused. The time
        // stamp is therefore expected in the first two rows, even though the gate does not list
        // it.
        const bool restored = c.verdict == Verdict::Restore && c.coinsAfter == 900;
        EXPECT_EQ(preferences.HasKey("last_archives_time"), restored || !c.verdict) << device;
        Server().Faults().Clear("mini/archives/mongoGetArchives");
    }
}

}  // namespace
}  // namespace OrventSDK
