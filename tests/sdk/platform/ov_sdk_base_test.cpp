/*
 * Pins the default behaviour of the SDK base adapter, first against a plain simulated world and
 * then against a development server. The offline tests feed it configuration through SetLoginData
 * and check the install identifier, interstitial pacing, configuration switches, stored
 * preferences and request headers. Adapters made in one world share its preferences, which is how
 * a restart is imitated. The online tests send real configuration requests, inject faulty answers
 * and check which callback runs and which configuration remains.
 */
#include "sdk/platform/base/ov_sdk_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "platform/engine/game_object.h"
#include "platform/engine/preferences_store.h"
#include "platform/engine/world.h"
#include "services/storage_archive/storager_manager.h"
#include "services/support/dev_server_fixture.h"
#include "services/vocabulary/sdk_event.h"
#include "support/log_capture.h"

namespace OrventSDK {
namespace {

using DevServer::Fault;

DataStruct::LoginData WithConfig(DataStruct::GameConfig config) {
    DataStruct::LoginData data;
    data.gameConfig = std::move(config);
    return data;
}

// Builds the pacing rules. The position in rates matters: the first entry governs "pause" and the
// second "finish", so a one-entry list leaves "finish" without a rule.
DataStruct::GameConfig Pacing(int interval, std::vector<DataStruct::SpotOnlineDetail> rates) {
    DataStruct::GameConfig config;
    config.ad_interval = DataStruct::SpotOnlineData{.interval = interval, .rates = std::move(rates)};
    return config;
}

class OVSDKBaseTest : public testing::Test {
  protected:
    // Adds another adapter to the same world, so it starts with fresh members but finds the
    // preferences left by earlier ones. The clock is replaced before Init so that no step of the
    // adapter reads real time.
    OVSDKBase& NewAdapter() {
        auto& adapter = _world.CreateObject("OrventSDK").AddComponent<OVSDKBase>();
        adapter.UnixSecondsClock = [this] { return _now; };
        adapter.Init();
        return adapter;
    }

    Engine::World _world;
    // The replaced clock reads this member at each call, so adding to it moves time forward for
    // adapters that already exist.
    std::int64_t _now = 1'700'000'000;
};

TEST_F(OVSDKBaseTest, InstallIdentifierIsMadeOnceAndKept) {
    auto& first = NewAdapter();
    const std::string uuid = first.GetUUID();
    EXPECT_EQ(uuid.size(), 32u);
    EXPECT_TRUE(std::all_of(uuid.begin(), uuid.end(), [](unsigned char c) { return std::isalnum(c) != 0; }));
    EXPECT_TRUE(first.IsNewUserUUID());
    // The identifier is already stored at this point, which is what lets the second adapter find
    // it.
    EXPECT_EQ(_world.Preferences().GetString(OVSDKBase::UuidKey), uuid);

    auto& second = NewAdapter();
    EXPECT_EQ(second.GetUUID(), uuid);
    // Finding a stored identifier makes this a returning user.
    EXPECT_FALSE(second.IsNewUserUUID());
}

TEST(OVSDKBaseInstallTest, FreshInstallsWithTheSameSeedGetDifferentIdentifiers) {
    // Each world is a fresh install: the same fixed random seed, an empty preferences store.
    const auto freshInstallId = [] {
        // Destroyed when the lambda returns, so the second call cannot find the first identifier
        // in a shared store.
        Engine::World install;
        auto& adapter = install.CreateObject("OrventSDK").AddComponent<OVSDKBase>();
        adapter.Init();
        EXPECT_TRUE(adapter.IsNewUserUUID());
        return adapter.GetUUID();
    };
    const std::string first = freshInstallId();
    const std::string second = freshInstallId();
    EXPECT_EQ(second.size(), 32u);
    // Both worlds use the same seed, so an identifier drawn only from the world's random numbers
    // would repeat and fail here.
    EXPECT_NE(first, second);
}

TEST_F(OVSDKBaseTest, TimeGateAllowsOneInterstitialPerInterval) {
    auto& adapter = NewAdapter();
    adapter.SetLoginData(WithConfig(Pacing(12, {})));
    TestSupport::LogCapture log;
    // The first request has no earlier one to wait for, so it passes and starts the interval.
    EXPECT_TRUE(adapter.CheckCanShowSpot("finish", 3));
    _now += 5;
    // Only 5 of the 12 seconds have passed.
    EXPECT_FALSE(adapter.CheckCanShowSpot("finish", 3));
    EXPECT_TRUE(log.Contains("OVSDK.插屏限制：没到最小间隔时间12"));
    _now += 7;
    // Now 5 + 7 = 12 seconds have passed since the allowed request, so reaching the interval
    // exactly is enough. The refusal at 5 seconds did not restart the wait, and "pause" shares the
    // gate with "finish".
    EXPECT_TRUE(adapter.CheckCanShowSpot("pause", 3));
    EXPECT_TRUE(log.Contains("OVSDK.spot level:3"));
}

// With an interval of 11 the time gate does not apply: the clock stands still, yet repeated
// requests can pass. A request counter and a level rule decide instead. For rate 3 the counters 0,
// 1, 2, 3 give allowed, refused, refused, allowed, because only 0 and 3 are multiples of 3.
TEST_F(OVSDKBaseTest, CountedPacingBelowTwelveSeconds) {
    const struct {
        const char* name;
        // In the first case the "finish" rule is the second entry, rate 2 from level 3. Refused
        // requests still advance the counter: the third request has counter 2 and level 3, so it
        // passes, while the fourth has counter 3 and fails.
        std::vector<DataStruct::SpotOnlineDetail> rates;
        const char* type;
        std::vector<int> levels;
        std::vector<bool> answers;
    } cases[] = {
        // Counter 0 passes the count but not the level; counter 1 fails the count; 2 passes both.
        {"finish rate 2 index 3",
         {{3, "", 1}, {2, "", 3}},
         "finish",
         {2, 2, 3, 3},
         {false, false, true, false}},
        {"pause rate 3 index 1", {{3, "", 1}}, "pause", {1, 1, 1, 1}, {true, false, false, true}},
        {"rate 0 passes counter 0 only", {{0, "", 1}}, "pause", {1, 1, 1}, {true, false, false}},
        {"rate -1 passes all", {{-1, "", 1}}, "pause", {1, 1}, {true, true}},
        {"level -1 skips the level rule", {{1, "", 99}}, "pause", {-1}, {true}},
        {"other kinds are not counted", {}, "other", {1, 1}, {true, true}},
    };
    for (const auto& c : cases) {
        // The counter belongs to the adapter, so each case needs a new one to start from 0.
        auto& adapter = NewAdapter();
        adapter.SetLoginData(WithConfig(Pacing(11, c.rates)));
        for (std::size_t i = 0; i < c.levels.size(); ++i) {
            EXPECT_EQ(adapter.CheckCanShowSpot(c.type, c.levels[i]), c.answers[i])
                << c.name << " request " << i;
        }
    }
}

// Pacing fails open: when the rules cannot be read, the interstitial is allowed and an error is
// logged. The two situations give the two counted lines, and the last check shows that the count
// rule was not what answered.
TEST_F(OVSDKBaseTest, PacingErrorsAllowTheInterstitial) {
    auto& adapter = NewAdapter();
    TestSupport::LogCapture log;
    EXPECT_TRUE(adapter.CheckCanShowSpot("pause", 1));  // no configuration
    adapter.SetLoginData(WithConfig(Pacing(11, {{3, "", 1}})));
    EXPECT_TRUE(adapter.CheckCanShowSpot("finish", 1));  // no rule for finish
    EXPECT_EQ(log.Count("OVSDK.插屏check：err"), 2);
    EXPECT_FALSE(log.Contains("没到结束间隔次数"));
}

TEST_F(OVSDKBaseTest, InterstitialKindCycle) {
    auto& adapter = NewAdapter();
    EXPECT_EQ(adapter.GetIntersType(), 0);  // no configuration, position 0 used up
    DataStruct::GameConfig config;
    config.spots = "";
    adapter.SetLoginData(WithConfig(config));
    EXPECT_EQ(adapter.GetIntersType(), 0);  // empty cycle, position 1 used up
    config.spots = "wxv,wxicon,wx";
    adapter.SetLoginData(WithConfig(config));
    std::vector<int> kinds;
    for (int i = 0; i < 5; ++i) {
        kinds.push_back(adapter.GetIntersType());
    }
    // The two calls above used positions 0 and 1, so the cycle is entered at position 2. Positions
    // 2 to 6 modulo 3 pick wx, wxv, wxicon, wx, wxv, which map to 0, 1, 2, 0, 1.
    EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2, 0, 1}));
}

// Reads the switches in three states: without configuration, with one set, and with stored player
// marks on top. The first block therefore fixes the defaults, such as banners allowed and age 16.
TEST_F(OVSDKBaseTest, SwitchReaders) {
    auto& adapter = NewAdapter();
    EXPECT_FALSE(adapter.IsPrivacy());
    EXPECT_FALSE(adapter.IsRealName());
    EXPECT_TRUE(adapter.IsOpenBanner());
    EXPECT_TRUE(adapter.IsOpneInters());
    EXPECT_TRUE(adapter.IsOpneOtherInters());
    EXPECT_EQ(adapter.GetAge(), 16);
    EXPECT_FALSE(adapter.LevelTrack());

    DataStruct::GameConfig config;
    config.isprotocol = 0;
    config.isVerified = true;
    config.ad_offer = 0;
    config.ad_icon = 1;
    config.otherspot = 2;
    config.AgeAppropriate = 2;
    config.trackNum = "100";
    adapter.SetLoginData(WithConfig(config));
    EXPECT_TRUE(adapter.IsPrivacy());
    EXPECT_TRUE(adapter.IsRealName());
    EXPECT_FALSE(adapter.IsOpenBanner());
    EXPECT_TRUE(adapter.IsOpneInters());
    EXPECT_FALSE(adapter.IsOpneOtherInters());
    // Setting 2 gives age 12, while setting 3 further down gives 16, the same as no configuration.
    EXPECT_EQ(adapter.GetAge(), 12);
    EXPECT_TRUE(adapter.LevelTrack());

    // Once these marks are stored, the privacy and real-name prompts are off although the
    // configuration still asks for them.
    StoragerManager::Instance().SetInt(StoragerManager::ov_isPrivacy, 1);
    StoragerManager::Instance().SetInt(StoragerManager::ov_isVerified, 1);
    EXPECT_FALSE(adapter.IsPrivacy());
    EXPECT_FALSE(adapter.IsRealName());
    config.AgeAppropriate = 3;
    // LevelTrack wants the full "100"; "99" is already too low.
    config.trackNum = "99";
    adapter.SetLoginData(WithConfig(config));
    EXPECT_EQ(adapter.GetAge(), 16);
    EXPECT_FALSE(adapter.LevelTrack());
}

TEST_F(OVSDKBaseTest, LevelTrackingDrawHappensOnce) {
    const struct {
        // These inputs leave nothing to chance: missing, empty, non-numeric and "0" values store
        // 0, and "100" stores 1.
        std::optional<std::string> trackNum;
        int stored;
    } cases[] = {{std::nullopt, 0}, {"", 0}, {"zero", 0}, {"0", 0}, {"100", 1}};
    for (const auto& c : cases) {
        // Without this, the result stored by the previous case would be kept and the new value
        // never tried.
        _world.Preferences().DeleteKey(OVSDKBase::CanLevelTrackKey);
        auto& adapter = NewAdapter();
        DataStruct::GameConfig config;
        config.trackNum = c.trackNum;
        adapter.SetLoginData(WithConfig(config));
        adapter.SetCanLevelTrack();
        // The default of -1 tells a missing key apart from a stored 0.
        EXPECT_EQ(_world.Preferences().GetInt(OVSDKBase::CanLevelTrackKey, -1), c.stored)
            << c.trackNum.value_or("null");
    }
    _world.Preferences().SetInt(OVSDKBase::CanLevelTrackKey, 0);
    auto& adapter = NewAdapter();
    DataStruct::GameConfig config;
    config.trackNum = "100";
    adapter.SetLoginData(WithConfig(config));
    adapter.SetCanLevelTrack();
    // A stored 0 counts as a finished draw, so even "100" does not change it to 1.
    EXPECT_EQ(_world.Preferences().GetInt(OVSDKBase::CanLevelTrackKey), 0);
}

TEST_F(OVSDKBaseTest, VibrationSwitch) {
    // Stored before the adapter is made. The key holds 0 for on and 1 for off, and an unexpected 7
    // reads as off.
    _world.Preferences().SetInt(StoragerManager::switchVibrateKey, 7);
    auto& adapter = NewAdapter();
    EXPECT_FALSE(adapter.IsOpenVibrate());
    TestSupport::LogCapture log;
    adapter.VibrateShort();
    EXPECT_TRUE(log.Contains("OVSDK.isOpenVibrate = False"));
    adapter.SetIsOpenVibrate(true);
    EXPECT_EQ(_world.Preferences().GetInt(StoragerManager::switchVibrateKey, -1), 0);
    log.Clear();
    adapter.VibrateLong();
    // When switched on, the base adapter's vibration leaves no log line; the line seen earlier
    // belongs to the switched-off path.
    EXPECT_TRUE(log.Lines().empty());
    adapter.SetIsOpenVibrate(false);
    EXPECT_EQ(_world.Preferences().GetInt(StoragerManager::switchVibrateKey), 1);
}

TEST_F(OVSDKBaseTest, DefaultsThatOnlyLog) {
    auto& adapter = NewAdapter();
    bool called = false;
    // A generic lambda that takes arguments of any number and type, so one marker fits all the
    // callback signatures in the table.
    const auto mark = [&called](auto&&...) { called = true; };
    const struct {
        std::function<void()> call;
        const char* line;
    } cases[] = {
        {[&] {
             adapter.ShowBanner({0, 0, 1, 1});
         },
         "OVSDK.ShowBanner"},
        {[&] { adapter.HideBanner(); }, "OVSDK.HideBanner"},
        {[&] { adapter.ShowInters(mark, "menu"); }, "OVSDK.ShowInters.scenemenu"},
        {[&] { adapter.ShowIntersByPause(2, mark, "pause"); }, "OVSDK.ShowIntersByPause.scenepause"},
        {[&] { adapter.ShowIntersByFinish(2, mark, "win"); }, "OVSDK.ShowIntersByFinish.scenewin"},
        {[&] { adapter.ShowInsterByOther(2, mark, "x"); }, "OVSDK.ShowInsterByOther.scenex"},
        {[&] { adapter.ReloadReward(); }, "OVSDK.ReloadReward"},
        {[&] { adapter.ShowCustomAd(1, 2, 3, 4); }, "OVSDK.ShowCustomAd"},
        {[&] { adapter.HideCustomAd(); }, "OVSDK.HideCustomAd"},
        {[&] { adapter.GetOnLineDataSuc(mark, mark); }, "OVSDK.SDK.GetOnLineDataSuc"},
        {[&] { adapter.GetOnLineDataComplete(true); }, "OVSDK.SDK.GetOnLineDataComplete"},
        {[&] { adapter.StartRecord(mark, mark); }, "OVSDK.SDK.StartRecord"},
        {[&] { adapter.StopRecord(mark, mark); }, "OVSDK.SDK.StopRecord"},
        {[&] { adapter.ShareRecord(mark, mark, mark); }, "OVSDK.SDK.ShareRecord"},
        {[&] { adapter.OpenCustomerServicePage(mark); }, "OVSDK.SDK.OpenCustomerServicePage"},
        {[&] { adapter.Share("menu", mark); }, "OVSDK.OVSDKBase.Share.location: menu"},
        {[&] { adapter.Invite(mark); }, "OVSDK.OVSDKBase.Invite "},
        {[&] { adapter.QueryInviteData(mark); }, "OVSDK.OVSDKBase.QueryInviteData"},
        {[&] { adapter.GetUserInfo(mark, mark); }, "OVSDK.SDK.GetUserInfo"},
        {[&] { adapter.SaveImageToAlbum({}, mark, mark); }, "OVSDK.SDK.SaveImageToAlbum"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the count of one line from including earlier calls.
        TestSupport::LogCapture log;
        c.call();
        // Has to be an ASSERT, because the next line indexes the first entry and an empty log
        // would be read out of bounds.
        ASSERT_EQ(log.Lines().size(), 1u) << c.line;
        EXPECT_EQ(log.Lines()[0].text, c.line);
    }
    EXPECT_FALSE(called);
    // The interstitial calls did not run their callback, but one was stored for later use.
    EXPECT_TRUE(static_cast<bool>(adapter.InterstitialCallback));
    // Kept out of the table because this default does more than log: it leaves a request in flight
    // without running either callback.
    adapter.ShowReward("fail", mark, mark, true);
    EXPECT_FALSE(called);
    EXPECT_TRUE(adapter.IsRewardInFlight()) << "without a host the request waits for its time-out";
}

TEST_F(OVSDKBaseTest, StandardHeaderSet) {
    auto& adapter = NewAdapter();
    // Written after the adapter was initialised, so the header must take the tag from the
    // preferences when it is built.
    _world.Preferences().SetString(OVSDKBase::UserTagKey, "tag-7");
    const auto headers = adapter.GetHttpHeader();
    std::vector<std::string> names;
    for (const auto& [name, value] : headers) {
        names.push_back(name);
    }
    // The expected names are not in alphabetical order, so this also fixes the order in which the
    // header set is iterated.
    EXPECT_EQ(names, (std::vector<std::string>{"Content-Type", "channel", "platform", "umid", "uuid",
                                               "device", "openid", "userTag"}));
    EXPECT_EQ(headers.at("Content-Type"), "application/json");
    EXPECT_EQ(headers.at("channel"), adapter.GetPlatformString());
    EXPECT_EQ(headers.at("uuid"), adapter.GetUUID());
    EXPECT_EQ(headers.at("device"), "");
    EXPECT_EQ(headers.at("openid"), adapter.GetOpenId());
    EXPECT_EQ(headers.at("userTag"), "tag-7");
}

// Runs the adapter against the development server, whose fault table lets a test replace the
// answer for one path.
class OVSDKBaseOnlineTest : public TestSupport::DevServerTest {
  protected:
    OVSDKBase& NewAdapter() {
        auto& adapter = GetWorld().CreateObject("OrventSDK").AddComponent<OVSDKBase>();
        adapter.Init();
        return adapter;
    }

    // Runs one configuration request; the texts the callbacks saw.
    std::vector<std::string> Request(OVSDKBase& adapter) {
        // The callbacks hold references to this local list, so the request has to be run to idle
        // before the function returns.
        std::vector<std::string> seen;
        adapter.GetOnLineData([&seen] { seen.emplace_back("suc"); },
                              [&seen](const std::string& f) { seen.push_back("fail:" + f); });
        RunUntilIdle();
        return seen;
    }
};

TEST_F(OVSDKBaseOnlineTest, ConfigurationArrivesAndKeepsTheFirstUserTag) {
    auto& adapter = NewAdapter();
    int raised = 0;
    const auto subscription =
        SDKEvent::GetOnlineDataSuc.Subscribe([&raised](const DataStruct::LoginData&) { ++raised; });
    TestSupport::LogCapture log;
    // Empty on success as well: the answer is passed to GetOnLineDataSuc, whose base version does
    // not call the success callback.
    EXPECT_TRUE(Request(adapter).empty());  // the base's GetOnLineDataSuc only logs
    ASSERT_NE(adapter.GetLoginData(), nullptr);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(adapter.GetGameConfig()->spots.value_or(""), "wxv,wxicon,wx");
    EXPECT_TRUE(log.Contains("OVSDK.SDK.GetOnLineDataSuc"));
    EXPECT_TRUE(log.Contains("OVSDK.SDK.GetOnLineDataComplete"));
    EXPECT_TRUE(log.Contains("mini/login/login?dataVersion=0&gameVersion=1&newArchiveVersion=1 header:"));
    const std::string tag = GetWorld().Preferences().GetString(OVSDKBase::UserTagKey);
    EXPECT_FALSE(tag.empty());

    // Replaces the next answer with a valid one that carries another tag and no game
    // configuration.
    Server().Faults().Set("mini/login/login",
                          {.kind = Fault::Kind::Body, .body = R"({"code":200,"data":{"userTag":"other"}})"});
    Request(adapter);
    // The first tag stays for good, unlike the login data, which is replaced as a whole and so
    // loses its game configuration.
    EXPECT_EQ(GetWorld().Preferences().GetString(OVSDKBase::UserTagKey), tag);
    EXPECT_FALSE(adapter.GetLoginData()->gameConfig.has_value());  // a later answer replaces the data
}

TEST_F(OVSDKBaseOnlineTest, FailedAnswersReachFailAndKeepTheConfiguration) {
    auto& adapter = NewAdapter();
    // Loads a good configuration first, so that the loop can show that no failure overwrites it.
    Request(adapter);
    ASSERT_NE(adapter.GetLoginData(), nullptr);
    // The failures differ in kind: a code other than 200, code 200 without data, JSON that is not
    // an object, an HTTP error status and a dropped connection. The callback gets the answer text
    // unchanged, which is empty for the dropped connection.
    const struct {
        Fault fault;
        std::string failText;
    } cases[] = {
        {{.kind = Fault::Kind::Body, .body = R"({"code":500,"msg":"busy"})"},
         R"(fail:{"code":500,"msg":"busy"})"},
        {{.kind = Fault::Kind::Body, .body = R"({"code":200,"msg":"no data"})"},
         R"(fail:{"code":200,"msg":"no data"})"},
        {{.kind = Fault::Kind::Body, .body = "[1,2]"}, "fail:[1,2]"},
        {{.kind = Fault::Kind::Status, .status = 503}, R"(fail:{"msg":"injected fault","code":503})"},
        {{.kind = Fault::Kind::Drop}, "fail:"},
    };
    for (const auto& c : cases) {
        Server().Faults().Set("mini/login/login", c.fault);
        TestSupport::LogCapture log;
        // The single-element list shows that fail runs exactly once and success not at all.
        EXPECT_EQ(Request(adapter), std::vector<std::string>{c.failText});
        EXPECT_TRUE(log.Contains("OVSDK.SDK.GetOnLineDataComplete"));
        ASSERT_NE(adapter.GetLoginData(), nullptr);
        EXPECT_EQ(adapter.GetGameConfig()->spots.value_or(""), "wxv,wxicon,wx") << c.failText;
    }
}

TEST_F(OVSDKBaseOnlineTest, HugeAndDeeplyNestedAnswersFailCleanly) {
    auto& adapter = NewAdapter();
    const std::string huge = R"({"code":200,"msg":")" + std::string(1 << 20, 'x');  // cut off, never closed
    // Balanced brackets, so the text is well-formed but nested 200,000 levels deep; a parser that
    // recursed for each level could exhaust the stack.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    TestSupport::LogCapture quiet;  // the answers are logged whole
    for (const std::string& body : {huge, deep}) {
        Server().Faults().Set("mini/login/login", {.kind = Fault::Kind::Body, .body = body});
        const auto seen = Request(adapter);
        ASSERT_EQ(seen.size(), 1u);
        // For the nested body of 400,000 characters the recorded text must have 400,005, so the
        // answer is passed on without being cut.
        EXPECT_EQ(seen[0].size(), body.size() + 5);  // "fail:" and the whole answer
        // No request has succeeded in this test, so there is no earlier configuration to keep.
        EXPECT_EQ(adapter.GetLoginData(), nullptr);
    }
}

TEST_F(OVSDKBaseOnlineTest, AnswerAfterTheAdapterIsGoneIsDropped) {
    auto& adapter = NewAdapter();
    bool called = false;
    adapter.GetOnLineData([&called] { called = true; }, [&called](const std::string&) { called = true; });
    // The object is destroyed while the request is still pending; running to idle afterwards lets
    // the answer arrive with no adapter to receive it.
    GetWorld().Destroy(adapter.GetGameObject());
    RunUntilIdle();
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace OrventSDK
