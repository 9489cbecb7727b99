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

class PublisherDevServerTest : public TestSupport::DevServerTest {
  protected:
    httplib::Client Client() { return httplib::Client("127.0.0.1", Server().Port()); }

    httplib::Result PostJson(const std::string& path, const json& body, httplib::Headers headers = {}) {
        return Client().Post(path.c_str(), headers, body.dump(), "application/json");
    }
};

TEST_F(PublisherDevServerTest, TrackingBatchesNeedTheirSign) {
    const std::string body = R"({"$uid":"p1","$client":"desktop","$timezone":"+08","$events":[]})";
    const std::string sign = Ecryption::MD5HashString(body + "dev-signing-key");
    const struct {
        const char* path;
        std::string sign;
        std::string body;
        int status;
    } cases[] = {
        {"/v1/track/varnex-dev", sign, body, 200},
        {"/v1/track/varnex-dev", Ecryption::MD5HashString(body), body, 403},
        {"/v1/track/varnex-dev", "", body, 403},
        {"/v1/track/other-app", sign, body, 404},
        {"/v1/track/varnex-dev", Ecryption::MD5HashString("[]dev-signing-key"), "[]", 400},
    };
    for (const auto& c : cases) {
        const auto res = Client().Post(c.path, {{"sign", c.sign}}, c.body, "application/json");
        ASSERT_TRUE(res) << c.path;
        EXPECT_EQ(res->status, c.status) << c.path << " " << c.sign;
        EXPECT_EQ(json::parse(res->body)["code"], c.status);
    }
    const auto stored = Server().Store().Events("v1/track/");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].player, "p1");
}

TEST_F(PublisherDevServerTest, RealNameCheck) {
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
        EXPECT_EQ(answer.contains("data"), c.code == 200);
    }
}

TEST_F(PublisherDevServerTest, LeaderboardsAndLocation) {
    const auto submit = [this](const std::string& player, int score, const std::string& province) {
        const json body{{"rankContents", Ecryption::Base64Encrypt(json{{"7", score}}.dump())},
                        {"province", province}};
        return PostJson("/mini/archives/saveRankArchive", body, {{"openid", player}});
    };
    EXPECT_EQ(submit("p1", 30, "广东省")->status, 200);
    EXPECT_EQ(submit("p2", 50, "浙江省")->status, 200);
    EXPECT_EQ(submit("p3", 40, "广东省")->status, 200);
    EXPECT_EQ(submit("p1", 10, "广东省")->status, 200);  // a new score replaces the old one
    EXPECT_EQ(
        PostJson("/mini/archives/saveRankArchive", json{{"rankContents", "%%"}}, {{"openid", "p1"}})->status,
        400);

    const auto board = json::parse(Client().Get("/mini/archives/getRankArchive?openId=p1&paramId=7")->body);
    EXPECT_EQ(board["code"], 200);
    std::vector<std::string> order;
    for (const auto& row : board["data"]["rankList"]) {
        order.push_back(row["openId"].get<std::string>() + "=" + row["value"].get<std::string>());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"p2=50", "p3=40", "p1=10"}));
    EXPECT_EQ(board["data"]["userInfo"]["rank"], 3);
    EXPECT_EQ(Client().Get("/mini/archives/getRankArchive?openId=p1&paramId=x")->status, 400);

    const json body{{"rankContents", Ecryption::Base64Encrypt(json{{"900", 5}}.dump())},
                    {"province", "广东省"}};
    PostJson("/mini/archives/saveRankArchive", body, {{"openid", "p1"}});
    PostJson("/mini/archives/saveRankArchive", body, {{"openid", "p2"}});
    const auto regional =
        json::parse(Client().Get("/mini/archives/getRankArchive?openId=p1&paramId=900")->body);
    EXPECT_EQ(regional["data"]["广东省"]["count"], 2);
    EXPECT_EQ(regional["data"]["广东省"]["sum"], 10);

    const auto location = json::parse(Client().Get("/mini/archives/getProvinceByIp")->body);
    EXPECT_EQ(location["data"], "[中国,广东省,深圳市]");
}

TEST_F(PublisherDevServerTest, EventsAreKeptForInspection) {
    PostJson("/mini/events/adRecord", json{{"action", "show"}}, {{"uuid", "u1"}, {"device", "d"}});
    PostJson("/app/events/customEventsPro", json{{"eventCode", "c"}}, {{"openid", "o1"}});
    const auto mini = Server().Store().Events("mini/events/");
    const auto app = Server().Store().Events("app/events/");
    ASSERT_EQ(mini.size(), 1u);
    ASSERT_EQ(app.size(), 1u);
    EXPECT_EQ(mini[0].path, "mini/events/adRecord");
    EXPECT_EQ(mini[0].player, "u1");
    EXPECT_EQ(mini[0].device, "d");
    EXPECT_EQ(app[0].player, "o1");
}

TEST_F(PublisherDevServerTest, DocumentsOfTheDataService) {
    const auto policy = Client().Get("/data/comm/company/orvent/app/src/main/assets/privacypolicy.txt");
    ASSERT_TRUE(policy);
    EXPECT_NE(policy->body.find("隐私政策"), std::string::npos);
    std::set<std::string> pages;
    for (int n = 1; n <= 3; ++n) {
        const auto page = Client().Get(
            ("/data/comm/company/orvent/app/src/main/assets/agreement_" + std::to_string(n) + ".jpg")
                .c_str());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 200);
        EXPECT_EQ(page->body.substr(0, 8), "\x89PNG\r\n\x1a\n");
        pages.insert(page->body);
    }
    EXPECT_EQ(pages.size(), 3u);
    EXPECT_EQ(Client().Get("/data/comm/company/orvent/app/src/main/assets/agreement_4.jpg")->status, 404);
}

TEST_F(PublisherDevServerTest, LoginAnswersThePlayersArchiveVersion) {
    const auto login = [this](const std::string& player) {
        return json::parse(
            Client().Get("/mini/login/login?dataVersion=0", {{"openid", player}})->body)["data"];
    };
    EXPECT_EQ(login("p9")["archivesVersion"], 0);
    const auto packed = Ecryption::GzipEncryptByte(R"({"a":"{\"t\":1,\"k\":\"a\",\"v\":1}"})");
    Client().Post("/mini/archives/mongoSaveArchives", {{"openid", "p9"}, {"archivesVersion", "6"}},
                  std::string(packed.begin(), packed.end()), "application/octet-stream");
    EXPECT_EQ(login("p9")["archivesVersion"], 6);
    EXPECT_EQ(login("p9")["userTag"], login("p9")["userTag"]);
    EXPECT_NE(login("p9")["userTag"], login("p8")["userTag"]);
    EXPECT_EQ(login("p9")["gameConfig"]["ad_interval"]["interval"], 15);
}

TEST(PublisherDevServerFileTest, ArchivesOutliveTheServerInItsDatabaseFile) {
    const auto path =
        std::filesystem::temp_directory_path() / ("varnex-devserver-" + std::to_string(getpid()) + ".db");
    std::string error;
    const auto settings = DevServerSettings::Load(DevServerSettings::DefaultPath(), error);
    ASSERT_TRUE(settings) << error;
    const auto packed = Ecryption::GzipEncryptByte(R"({"a":"{\"t\":1,\"k\":\"a\",\"v\":1}"})");
    for (int run = 0; run < 2; ++run) {
        PublisherDevServer server({.settings = *settings, .databasePath = path.string()});
        ASSERT_GT(server.Start(), 0);
        httplib::Client client("127.0.0.1", server.Port());
        if (run == 0) {
            client.Post("/mini/archives/mongoSaveArchives", {{"uuid", "u1"}, {"archivesVersion", "4"}},
                        std::string(packed.begin(), packed.end()), "application/octet-stream");
        }
        const auto login = json::parse(client.Get("/mini/login/login", {{"uuid", "u1"}})->body);
        EXPECT_EQ(login["data"]["archivesVersion"], 4) << run;
    }
    std::filesystem::remove(path);
    std::filesystem::remove(path.string() + "-wal");
    std::filesystem::remove(path.string() + "-shm");
}

TEST(FaultTest, KindsReadFromTheCommandLine) {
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
        FaultPlan plan;
        EXPECT_EQ(plan.Add(c.text), c.accepted) << c.text;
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
    std::ofstream(path) << R"({"testIdentities":[{"realName":1}]})";
    EXPECT_FALSE(DevServerSettings::Load(path, error));
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace OrventSDK::DevServer
