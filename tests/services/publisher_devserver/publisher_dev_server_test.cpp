/*
 * Exercises the publisher dev server over real HTTP on the loopback address, one group of
 * endpoints per test, and looks into its store to see what was kept. Most tests use the fixture's
 * server; those on keys, ports and persistence start servers of their own. Many are tables of
 * requests with the expected status and a fragment of the expected message, so that a refusal must
 * come for the stated cause. The last two tests need no server: they cover the parsing of faults
 * and of settings.
 */
#include "publisher_devserver/publisher_dev_server.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <fstream>

#include "framework/utility/ecryption.h"
#include "services/support/dev_server_fixture.h"

namespace OrventSDK::DevServer {
namespace {

using nlohmann::json;
using OrventFramework::Utility::Ecryption;

// Uses EXPECT and a default value because a fatal assertion can only return from a void function.
// A failed load is still reported, and the test goes on with default settings.
DevServerSettings ShippedSettings() {
    std::string error;
    auto settings = DevServerSettings::Load(DevServerSettings::DefaultPath(), error);
    EXPECT_TRUE(settings) << error;
    return settings.value_or(DevServerSettings{});
}

class PublisherDevServerTest : public TestSupport::DevServerTest {
  protected:
    httplib::Client Client() { return httplib::Client("127.0.0.1", Server().Port()); }

    // Player and device are named through the headers, so a call without them sends an anonymous
    // request.
    httplib::Result PostJson(const std::string& path, const json& body, httplib::Headers headers = {}) {
        return Client().Post(path.c_str(), headers, body.dump(), "application/json");
    }
};

// A complete, valid event; the tests below spoil one member at a time from this base.
json TrackingEvent(const char* action) {
    return json{{"$action", action},        {"$time", 1700000000000}, {"$seq", 1},
                {"$network_type", "Wi-Fi"}, {"$app_version", "1.0"},  {"$conf_version", 0}};
}

std::string TrackingBatch(const json& events) {
    return json{{"$uid", "p1"}, {"$client", "desktop"}, {"$timezone", "+08"}, {"$events", events}}.dump();
}

// The body must be the exact string that is posted, since the sign covers its bytes followed by
// the key.
std::string Sign(const std::string& body) {
    return Ecryption::MD5HashString(body + "dev-signing-key");
}

TEST_F(PublisherDevServerTest, TrackingBatchesNeedTheirSign) {
    const std::string body = TrackingBatch(json::array({TrackingEvent("$login")}));
    // The second row hashes the body without the key, which anyone could do, and is refused. The
    // last row has a correct sign but names an unknown app, so it answers 404.
    const struct {
        const char* path;
        std::string sign;
        int status;
    } cases[] = {
        {"/v1/track/varnex-dev", Sign(body), 200},
        {"/v1/track/varnex-dev", Ecryption::MD5HashString(body), 403},
        {"/v1/track/varnex-dev", "", 403},
        {"/v1/track/other-app", Sign(body), 404},
    };
    for (const auto& c : cases) {
        const auto res = Client().Post(c.path, {{"sign", c.sign}}, body, "application/json");
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status) << c.path << " " << c.sign;
        // The answer repeats the HTTP status as its code, on refusals too.
        EXPECT_EQ(json::parse(res->body)["code"], c.status);
    }
    // Only the one accepted batch may be in the store. The request has no player header, so "p1"
    // can only come from the batch's own $uid.
    const auto stored = Server().Store().Events("v1/track/");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].player, "p1");
}

TEST_F(PublisherDevServerTest, TrackingBatchesAreCheckedEventByEvent) {
    // Replaces or adds one member of a valid event and wraps it in a batch, so the named member is
    // the only cause for a refusal.
    const auto with = [](const char* key, const json& value) {
        json event = TrackingEvent("$damnit");
        event[key] = value;
        return TrackingBatch(json::array({event}));
    };
    json batchWithoutZone = json::parse(TrackingBatch(json::array({TrackingEvent("$login")})));
    // The member is still there despite the variable's name; what is wrong is its form, "8" where
    // the valid batch has "+08".
    batchWithoutZone["$timezone"] = "8";
    // Each body gets a correct sign further down, so the refusals come from the content. In the
    // row expecting "event 1" the first event is valid, which shows that the position counts from
    // 0 and that one bad event spoils the batch.
    const struct {
        std::string body;
        const char* reason;
    } cases[] = {
        {"[]", "not a JSON object"},
        {TrackingBatch(json::array()), "non-empty"},
        {TrackingBatch(json::array({"$login"})), "event 0 is not a JSON object"},
        {TrackingBatch(json::array({TrackingEvent("$login"), TrackingEvent("level_won")})), "event 1"},
        {with("$time", "1700000000000"), "$time"},
        {with("$seq", -1), "$seq"},
        {with("$props", json{{"coins", 5}}), "$props"},
        {with("level", "3"), "level"},
        {with("episode", 1e10), "episode"},
        {batchWithoutZone.dump(), "$timezone"},
    };
    for (const auto& c : cases) {
        const auto res =
            Client().Post("/v1/track/varnex-dev", {{"sign", Sign(c.body)}}, c.body, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400) << c.body;
        EXPECT_NE(json::parse(res->body)["msg"].get<std::string>().find(c.reason), std::string::npos)
            << res->body;
    }
    // The batch with one good and one bad event must not be kept in part either.
    EXPECT_TRUE(Server().Store().Events("v1/track/").empty());
    // The counterpart to the refused $props above: with an event name and text values the same
    // member is accepted.
    const std::string full = with("$props", json{{"event", "tool_use"}, {"tool", "Tip"}});
    EXPECT_EQ(Client().Post("/v1/track/varnex-dev", {{"sign", Sign(full)}}, full, "application/json")->status,
              200);
}

TEST_F(PublisherDevServerTest, RealNameCheck) {
    // status is the HTTP status and code the one in the answer's body. They differ in the second
    // row: a well-formed request about a person who fails the check still answers 200, with the
    // verdict 1002 in the body. The 400 rows are malformed: a number two digits short, a missing
    // name, an id sent as a JSON number, and text that is not JSON.
    const struct {
        std::string body;
        int status;
        int code;
    } cases[] = {
        {json{{"idNum", "110101199003074477"}, {"realName", "测试成人"}, {"uuid", "u"}}.dump(), 200, 200},
        {json{{"idNum", "110101199003074478"}, {"realName", "测试成人"}, {"uuid", "u"}}.dump(), 200, 1002},
        {json{{"idNum", "1101011990030744"}, {"realName", "测试成人"}, {"uuid", "u"}}.dump(), 400, 400},
        {json{{"idNum", "110101199003074477"}, {"uuid", "u"}}.dump(), 400, 400},
        {json{{"idNum", 110101199003074477}, {"realName", "测试成人"}, {"uuid", "u"}}.dump(), 400, 400},
        {"not json", 400, 400},
    };
    for (const auto& c : cases) {
        const auto res = Client().Post("/app/antiAddiction/authenticationCheck", c.body, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, c.status) << c.body;
        const json answer = json::parse(res->body);
        EXPECT_EQ(answer["code"], c.code) << c.body;
        EXPECT_FALSE(answer["msg"].get<std::string>().empty());
        // The data member appears only with a positive verdict, so its presence alone tells the
        // two apart.
        EXPECT_EQ(answer.contains("data"), c.code == 200);
    }
}

TEST_F(PublisherDevServerTest, VerificationPiIsKeyedNotADigestOfTheIdNumber) {
    const std::string idNum = "110101199003074477";
    const std::string body = json{{"idNum", idNum}, {"realName", "测试成人"}, {"uuid", "u"}}.dump();
    // Takes the port so that the same request can go to the fixture's server and to the second
    // one.
    const auto pi = [&body](int port) {
        httplib::Client client("127.0.0.1", port);
        const auto res = client.Post("/app/antiAddiction/authenticationCheck", body, "application/json");
        return json::parse(res->body)["data"]["pi"].get<std::string>();
    };
    auto settings = ShippedSettings();
    // The key is the one setting in which the two servers differ, so a different pi can only stem
    // from it.
    settings.verificationKey = "another deployment's key";
    PublisherDevServer other({.settings = settings});
    ASSERT_GT(other.Start(), 0);

    EXPECT_EQ(pi(Server().Port()), pi(Server().Port())) << "one person keeps one pi";
    // A plain digest of the id number could be recomputed by trying numbers; the pi must not equal
    // it.
    EXPECT_NE(pi(Server().Port()), Ecryption::MD5HashString(idNum));
    EXPECT_NE(pi(Server().Port()), pi(other.Port())) << "the pi depends on the deployment's key";
}

TEST_F(PublisherDevServerTest, LeaderboardsAndLocation) {
    // rankContents is Base64 over a small JSON object that maps a board number to a score, here
    // always board 7.
    const auto submit = [this](const std::string& player, int score, const std::string& province) {
        const json body{{"rankContents", Ecryption::Base64Encrypt(json{{"7", score}}.dump())},
                        {"province", province}};
        return PostJson("/mini/archives/saveRankArchive", body, {{"openid", player}});
    };
    EXPECT_EQ(submit("p1", 30, "广东省")->status, 200);
    EXPECT_EQ(submit("p2", 50, "浙江省")->status, 200);
    EXPECT_EQ(submit("p3", 40, "广东省")->status, 200);
    EXPECT_EQ(submit("p1", 10, "广东省")->status, 200);  // a new score replaces the old one
    // Not valid Base64, so the request fails before there is a score to look at.
    EXPECT_EQ(
        PostJson("/mini/archives/saveRankArchive", json{{"rankContents", "%%"}}, {{"openid", "p1"}})->status,
        400);
    // Each of these decodes well but breaks a rule: a score that is text, a fraction, a boolean,
    // digits with a tail or 2^32, which exceeds 32 bits; a board name that is no number; and two
    // boards in one upload.
    for (const json& score : {json{{"7", "ten"}}, json{{"7", 1.5}}, json{{"7", true}}, json{{"7", "12x"}},
                              json{{"7", 4294967296}}, json{{"weekly", 5}}, json{{"7", 1}, {"8", 2}}}) {
        const json body{{"rankContents", Ecryption::Base64Encrypt(score.dump())}};
        EXPECT_EQ(PostJson("/mini/archives/saveRankArchive", body, {{"openid", "p1"}})->status, 400) << score;
    }

    const auto board = json::parse(Client().Get("/mini/archives/getRankArchive?openId=p1&paramId=7")->body);
    EXPECT_EQ(board["code"], 200);
    std::vector<std::string> order;
    for (const auto& row : board["data"]["rankList"]) {
        order.push_back(row["openId"].get<std::string>() + "=" + row["value"].get<std::string>());
    }
    // Sorted from the highest score down. The 10 shows both that p1's later, lower score replaced
    // the 30 and that none of the refused uploads changed it. Scores come back as text.
    EXPECT_EQ(order, (std::vector<std::string>{"p2=50", "p3=40", "p1=10"}));
    // Ranks count from 1, so the third of three players has rank 3.
    EXPECT_EQ(board["data"]["userInfo"]["rank"], 3);
    EXPECT_EQ(Client().Get("/mini/archives/getRankArchive?openId=p1&paramId=x")->status, 400);

    // Board 900 answers in another shape: totals per province in place of a list of players. Two
    // players with 5 each give a count of 2 and a sum of 10. p2 was in another province on board
    // 7, so the province goes with the submission.
    const json body{{"rankContents", Ecryption::Base64Encrypt(json{{"900", 5}}.dump())},
                    {"province", "广东省"}};
    PostJson("/mini/archives/saveRankArchive", body, {{"openid", "p1"}});
    PostJson("/mini/archives/saveRankArchive", body, {{"openid", "p2"}});
    const auto regional =
        json::parse(Client().Get("/mini/archives/getRankArchive?openId=p1&paramId=900")->body);
    EXPECT_EQ(regional["data"]["广东省"]["count"], 2);
    EXPECT_EQ(regional["data"]["广东省"]["sum"], 10);

    // The location is one string in brackets with commas between country, province and city, not a
    // JSON array.
    const auto location = json::parse(Client().Get("/mini/archives/getProvinceByIp")->body);
    EXPECT_EQ(location["data"], "[中国,广东省,深圳市]");
}

TEST_F(PublisherDevServerTest, EventsAreKeptForInspection) {
    // The two records identify their player differently, one by uuid and the other by openid, and
    // both must end up in the player field.
    const json advert{
        {"action", "show"}, {"advertId", "a1"}, {"type", "reward"}, {"clientTime", "1700000000000"}};
    EXPECT_EQ(PostJson("/mini/events/adRecord", advert, {{"uuid", "u1"}, {"device", "d"}})->status, 200);
    EXPECT_EQ(PostJson("/app/events/customEventsPro", json{{"eventCode", "c"}, {"gameVersion", "1"}},
                       {{"openid", "o1"}})
                  ->status,
              200);
    // Events filters by the start of the path, which is stored without its leading slash.
    const auto mini = Server().Store().Events("mini/events/");
    const auto app = Server().Store().Events("app/events/");
    ASSERT_EQ(mini.size(), 1u);
    ASSERT_EQ(app.size(), 1u);
    EXPECT_EQ(mini[0].path, "mini/events/adRecord");
    EXPECT_EQ(mini[0].player, "u1");
    EXPECT_EQ(mini[0].device, "d");
    EXPECT_EQ(app[0].player, "o1");

    // The byte 8a alone is not valid UTF-8. By default nlohmann's dump throws on such text, so the
    // stored headers must hold the replacement character U+FFFD, the bytes ef bf bd, in its place.
    const auto invitee =
        Client().Post("/mini/events/saveInviteeData", {{"inviter", "p\x8a"}}, "", "text/plain");
    EXPECT_EQ(invitee->status, 200) << "a header that is not UTF-8 is kept, not an internal error";
    EXPECT_NE(Server().Store().Events("mini/events/saveInviteeData").at(0).headers.find("p\xef\xbf\xbd"),
              std::string::npos);
}

TEST_F(PublisherDevServerTest, EventRecordsAreCheckedAsTheServiceChecksThem) {
    // The numbers in a level record are text; the table below sends the level as a JSON number and
    // expects a refusal.
    const json level{{"gameVersion", "1"}, {"level", "3"}, {"model", "normal"}, {"time", "0"}, {"type", "0"}};
    const auto levelWith = [&level](const char* key, const json& value) {
        json record = level;
        record[key] = value;
        return record.dump();
    };
    // content is itself JSON held in a string, so it has to be parsed a second time to be checked.
    // badGoods differs from this record only in writing num as text inside that inner JSON.
    const json economy{{"gameVersion", "1"},
                       {"startDayNumber", "1"},
                       {"startNumber", "2"},
                       {"action", "cost"},
                       {"content", R"([{"goods":"Tip","num":1,"balance":2}])"},
                       {"eventCode", ""},
                       {"eventType", "cost"},
                       {"level", "3"},
                       {"rank", "0"},
                       {"source", "hud"},
                       {"status", "0"},
                       {"timeConsume", "0"}};
    json badGoods = economy;
    badGoods["content"] = R"([{"goods":"Tip","num":"1","balance":2}])";
    // One table serves all record kinds. Kinds with a JSON body are checked on its members, while
    // shareEvents takes its fields from the headers and refuses a body of "{}". In the batch of
    // two, "event 1" is the second element. The last path has one letter too many and gets 404,
    // not 400.
    const struct {
        const char* path;
        std::string body;
        httplib::Headers headers;
        int status;
        const char* reason;
    } cases[] = {
        {"/mini/events/levelRecord", level.dump(), {}, 200, ""},
        {"/mini/events/levelRecord", "garbage", {}, 400, "not a JSON object"},
        {"/mini/events/levelRecord", levelWith("level", "three"), {}, 400, "\"level\""},
        {"/mini/events/levelRecord", levelWith("level", 3), {}, 400, "\"level\""},
        {"/mini/events/levelRecord", levelWith("time", "-4"), {}, 400, "\"time\""},
        {"/mini/events/levelRecord", levelWith("type", "9"), {}, 400, "\"type\""},
        {"/mini/events/adRecord", json{{"action", "show"}}.dump(), {}, 400, "\"advertId\" is missing"},
        {"/mini/events/shareEvents",
         "",
         {{"location", "menu"}, {"action", "click"}, {"type", "image"}},
         200,
         ""},
        {"/mini/events/shareEvents",
         "",
         {{"location", "menu"}, {"action", "tap"}, {"type", "image"}},
         400,
         "\"action\""},
        {"/mini/events/shareEvents",
         "{}",
         {{"location", "m"}, {"action", "show"}, {"type", "t"}},
         400,
         "empty"},
        {"/mini/events/saveInviteeData", "", {{"inviter", "p2"}}, 200, ""},
        {"/app/events/consumeOutputEvents", economy.dump(), {}, 200, ""},
        {"/app/events/consumeOutputEvents", badGoods.dump(), {}, 400, "\"content\""},
        {"/app/events/customEventsPro",
         json{{"eventName", "opened"}, {"gameVersion", "1"}}.dump(),
         {},
         400,
         "\"eventCode\" is missing"},
        {"/app/events/batchOutputConsumeRecord", R"([{"eventName":"level_up","coins":12}])", {}, 200, ""},
        {"/app/events/batchOutputConsumeRecord", "[]", {}, 400, "non-empty"},
        {"/app/events/batchOutputConsumeRecord", R"([{"eventName":"a"},{"coins":1}])", {}, 400, "event 1"},
        {"/mini/events/levelRecords", level.dump(), {}, 404, "unknown event record"},
    };
    for (const auto& c : cases) {
        const auto res = Client().Post(c.path, c.headers, c.body, "application/json");
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status) << c.path << " " << c.body;
        EXPECT_NE(json::parse(res->body)["msg"].get<std::string>().find(c.reason), std::string::npos)
            << c.path << " " << res->body;
    }
    // Five rows expect 200: one each for levelRecord, shareEvents, saveInviteeData,
    // consumeOutputEvents and batchOutputConsumeRecord.
    EXPECT_EQ(Server().Store().Events("").size(), 5u) << "only what was accepted is kept";
}

TEST_F(PublisherDevServerTest, ArchiveUploadsOfEitherChannelKeepOnlyCategoryEntries) {
    // Builds one entry as text. The type decides what the value may be: in this test 0 goes with
    // text, 1 with a whole number and 2 with a fraction.
    const auto entry = [](int type, const char* key, const json& value) {
        return json{{"t", type}, {"k", key}, {"v", value}}.dump();
    };
    const auto upload = [this](int channel, const std::string& version, const json& batch) {
        // Channel 1 wraps the batch as Base64 in a JSON body that also carries the version.
        // Channel 2 posts the gzipped batch as the whole body and moves the version to a header.
        if (channel == 1) {
            const json body{{"archivesVersion", version},
                            {"gameVersion", "1"},
                            {"archivesContent", Ecryption::Base64Encrypt(batch.dump())}};
            return PostJson("/mini/archives/saveArchives", body, {{"openid", "p1"}});
        }
        const auto packed = Ecryption::GzipEncryptByte(batch.dump());
        return Client().Post("/mini/archives/mongoSaveArchives",
                             {{"openid", "p1"}, {"archivesVersion", version}},
                             std::string(packed.begin(), packed.end()), "application/octet-stream");
    };
    // The first ten or so faults differ on purpose in depth: an entry that is no string, a string
    // that is no entry, a key that disagrees with its member name, a value that does not suit its
    // type, an unknown type, a surplus member. The last two rows have a good batch with a bad
    // version.
    const struct {
        json batch;
        std::string version;
        const char* reason;
    } refused[] = {
        {json::object(), "1", "non-empty"},
        {json{{"coins", 5}}, "1", "entry \"coins\""},
        {json{{"coins", "5"}}, "1", "entry \"coins\""},
        {json{{"coins", entry(1, "gems", 5)}}, "1", "another key"},
        {json{{"coins", entry(1, "coins", "5")}}, "1", "type"},
        {json{{"coins", entry(1, "coins", 4294967296)}}, "1", "type"},
        {json{{"name", entry(0, "name", 7)}}, "1", "type"},
        {json{{"coins", entry(3, "coins", 5)}}, "1", "type"},
        {json{{"coins", R"({"t":1,"k":"coins","v":5,"extra":1})"}}, "1", "exactly"},
        {json{{"coins", entry(1, "coins", 5)}}, "x", "archivesVersion"},
        {json{{"coins", entry(1, "coins", 5)}}, "-2", "archivesVersion"},
    };
    // Both channels must apply the same rules, so the eleven refusals run once through each. The
    // store is checked after each round, before any good upload could hide a leftover.
    for (const int channel : {1, 2}) {
        for (const auto& c : refused) {
            const auto res = upload(channel, c.version, c.batch);
            ASSERT_TRUE(res);
            EXPECT_EQ(res->status, 400) << channel << " " << c.batch;
            EXPECT_NE(json::parse(res->body)["msg"].get<std::string>().find(c.reason), std::string::npos)
                << res->body;
        }
        EXPECT_FALSE(Server().Store().LoadArchive("p1")) << "nothing of a refused batch is kept";
    }
    const json good{{"coins", entry(1, "coins", 5)},
                    {"volume", entry(2, "volume", 0.5)},
                    {"name", entry(0, "name", "A")}};
    // Both channels write to the same archive of the player, so after versions 2 and 3 the store
    // holds 3.
    EXPECT_EQ(upload(1, "2", good)->status, 200);
    EXPECT_EQ(upload(2, "3", good)->status, 200);
    EXPECT_EQ(Server().Store().LoadArchive("p1")->version, 3);
}

TEST_F(PublisherDevServerTest, ASecondServerCannotShareItsPort) {
    PublisherDevServer second({.settings = ShippedSettings()});
    // Start returns -1 when the port is taken. On Linux, two sockets that both set SO_REUSEPORT
    // could share it, and requests would then reach either server.
    EXPECT_EQ(second.Start(Server().Port()), -1);
    EXPECT_EQ(Client().Get("/tool/time")->status, 200) << "the first server still answers";

    PublisherDevServer stopped({.settings = ShippedSettings()});
    const int port = stopped.Start();
    // A request is served first so that the port has seen a real connection. Closed connections
    // can linger in TCP's TIME_WAIT state, and the restart below must work despite them.
    ASSERT_TRUE(httplib::Client("127.0.0.1", port).Get("/tool/time"));
    stopped.Stop();
    // The same object failed to start above, so this also shows that a failed start can be
    // followed by a good one.
    EXPECT_EQ(second.Start(port), port) << "a stopped server's port is free again at once";
}

TEST_F(PublisherDevServerTest, DocumentsOfTheDataService) {
    const auto policy = Client().Get("/data/comm/company/orvent/app/src/main/assets/privacypolicy.txt");
    ASSERT_TRUE(policy);
    EXPECT_NE(policy->body.find("隐私政策"), std::string::npos);
    // The set drops equal bodies, so three entries at the end prove that each page has its own
    // content.
    std::set<std::string> pages;
    for (int n = 1; n <= 3; ++n) {
        const auto page = Client().Get(
            ("/data/comm/company/orvent/app/src/main/assets/agreement_" + std::to_string(n) + ".jpg")
                .c_str());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 200);
        // The paths end in .jpg, yet the bodies begin with the PNG signature.
        EXPECT_EQ(page->body.substr(0, 8), "\x89PNG\r\n\x1a\n");
        pages.insert(page->body);
    }
    EXPECT_EQ(pages.size(), 3u);
    // The pages are numbered 1 to 3, so 4 is the first one that does not exist.
    EXPECT_EQ(Client().Get("/data/comm/company/orvent/app/src/main/assets/agreement_4.jpg")->status, 404);
}

TEST_F(PublisherDevServerTest, LoginAnswersThePlayersArchiveVersion) {
    // Returns a copy of the data member, which is needed because the parsed answer is gone when
    // the lambda ends.
    const auto login = [this](const std::string& player) {
        return json::parse(
            Client().Get("/mini/login/login?dataVersion=0", {{"openid", player}})->body)["data"];
    };
    // A player without an archive has version 0.
    EXPECT_EQ(login("p9")["archivesVersion"], 0);
    // The inner quotes are escaped because the entry is text inside the batch: member "a" holds
    // the string {"t":1,"k":"a","v":1}.
    const auto packed = Ecryption::GzipEncryptByte(R"({"a":"{\"t\":1,\"k\":\"a\",\"v\":1}"})");
    Client().Post("/mini/archives/mongoSaveArchives", {{"openid", "p9"}, {"archivesVersion", "6"}},
                  std::string(packed.begin(), packed.end()), "application/octet-stream");
    EXPECT_EQ(login("p9")["archivesVersion"], 6);
    // The tag stays the same from login to login for one player and differs between players.
    EXPECT_EQ(login("p9")["userTag"], login("p9")["userTag"]);
    EXPECT_NE(login("p9")["userTag"], login("p8")["userTag"]);
    EXPECT_EQ(login("p9")["gameConfig"]["ad_interval"]["interval"], 90);
}

TEST(PublisherDevServerFileTest, ArchivesOutliveTheServerInItsDatabaseFile) {
    const auto path =
        std::filesystem::temp_directory_path() / ("varnex-devserver-" + std::to_string(getpid()) + ".db");
    const auto packed = Ecryption::GzipEncryptByte(R"({"a":"{\"t\":1,\"k\":\"a\",\"v\":1}"})");
    // The first round stores an archive and the second only logs in. Each round's server is
    // destroyed at the end of the loop body, so the version 4 seen in round 1 must come from the
    // file.
    for (int run = 0; run < 2; ++run) {
        PublisherDevServer server({.settings = ShippedSettings(), .databasePath = path.string()});
        ASSERT_GT(server.Start(), 0);
        httplib::Client client("127.0.0.1", server.Port());
        if (run == 0) {
            // The player is named by uuid here, and the login below has to use the same header to
            // find the archive.
            client.Post("/mini/archives/mongoSaveArchives", {{"uuid", "u1"}, {"archivesVersion", "4"}},
                        std::string(packed.begin(), packed.end()), "application/octet-stream");
        }
        const auto login = json::parse(client.Get("/mini/login/login", {{"uuid", "u1"}})->body);
        EXPECT_EQ(login["data"]["archivesVersion"], 4) << run;
    }
    // By now both servers are gone, so the database and its companion files can be removed.
    std::filesystem::remove(path);
    std::filesystem::remove(path.string() + "-wal");
    std::filesystem::remove(path.string() + "-shm");
}

TEST(FaultTest, KindsReadFromTheCommandLine) {
    // The form is path, colon, kind and, for some kinds, an equals sign with a value. The leading
    // slash is optional. The refused rows have a status below 100, a negative delay, an unknown
    // kind, no path and no kind; their kind column is never compared.
    const struct {
        const char* text;
        bool accepted;
        Fault::Kind kind;
    } cases[] = {
        {"tool/time:delay=250", true, Fault::Kind::Delay},
        {"/tool/time:status=503", true, Fault::Kind::Status},
        {"tool/time:garbage", true, Fault::Kind::Garbage},
        {"tool/time:drop", true, Fault::Kind::Drop},
        {"tool/time:truncate", true, Fault::Kind::Truncate},
        {R"(tool/time:body={"code":1})", true, Fault::Kind::Body},
        {"tool/time:status=99", false, {}},
        {"tool/time:delay=-1", false, {}},
        {"tool/time:explode", false, {}},
        {":drop", false, {}},
        {"tool/time", false, {}},
    };
    for (const auto& c : cases) {
        // A new plan for each row, so a fault accepted earlier cannot answer for a refused one.
        FaultPlan plan;
        EXPECT_EQ(plan.Add(c.text), c.accepted) << c.text;
        // The query string must not keep the request from matching a fault set for tool/time.
        const auto fault = plan.For("/tool/time?x=1");
        EXPECT_EQ(fault.has_value(), c.accepted) << c.text;
        if (fault) {
            EXPECT_EQ(fault->kind, c.kind) << c.text;
        }
    }
}

TEST(DevServerSettingsTest, UnreadableSettingsAreRefusedWithAReason) {
    std::string error;
    EXPECT_FALSE(DevServerSettings::Load("/nonexistent/devserver.json", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
    const auto path = std::filesystem::temp_directory_path() /
                      ("varnex-devserver-bad-" + std::to_string(getpid()) + ".json");
    // Each text gets past the check that stops the one before it as far as its reason shows: the
    // third has a piKey, so the missing page is what remains to complain about. "type must be
    // string" is the wording of nlohmann's own type error.
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {R"({"testIdentities":[{"realName":1}]})", "type must be string"},
        {R"({"verification":{}})", "piKey"},
        {R"({"verification":{"piKey":"k"},"dashboard":{"page":"missing.html"}})", "missing.html"},
    };
    for (const auto& c : cases) {
        // The temporary stream is closed at the end of this statement, so the text is on file
        // before Load reads it. Opening it again empties the file from the previous row.
        std::ofstream(path) << c.text;
        EXPECT_FALSE(DevServerSettings::Load(path, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace OrventSDK::DevServer
