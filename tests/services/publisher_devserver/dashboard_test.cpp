/*
 * Checks the figures of the dev server's dashboard and the page that draws them. The fixture's
 * SetUp sends a fixed series of requests to a live server, and the expected numbers in the data
 * test and the browser test are sums over those requests, so changing one call moves the figures
 * in both. The store test leaves the fixture aside: it writes malformed rows straight into a
 * database file, starts a server on that file and reads the same data endpoint.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>

#include "framework/utility/ecryption.h"
#include "publisher_devserver/devserver_store.h"
#include "publisher_devserver/publisher_dev_server.h"
#include "services/publisher_devserver/headless_browser.h"
#include "services/support/dev_server_fixture.h"

namespace OrventSDK::DevServer {
namespace {

using json = nlohmann::ordered_json;
using OrventFramework::Utility::Ecryption;

// Two players' sessions, level records, BI batches and archives, posted through the dev server's
// own endpoints as the game sends them, and one record it refuses.
class DashboardTest : public TestSupport::DevServerTest {
  protected:
    // Runs before each test of the fixture. The order of the two Track calls matters, because the
    // data test expects p2's batch as the newest and p1's as the one after it.
    void SetUp() override {
        DevServerTest::SetUp();
        Login("p1");
        Login("p1");
        Login("p2");
        Level("p1", 1, 0, 0);
        Level("p1", 1, 1, 40);
        Level("p1", 2, 0, 0);
        Level("p1", 2, 2, 30);
        Level("p2", 1, 0, 0);
        Level("p2", 1, 2, 20);
        Level("p2", 1, 0, 0);
        Level("p2", 1, 3, 0);
        Level("p2", 1, 1, 60);
        // This record lacks most fields and names no player. It must leave the count at the nine
        // accepted records sent above.
        EXPECT_EQ(Client().Post("/mini/events/levelRecord", R"({"level":"1"})", "application/json")->status,
                  400);
        Track("p1", {Play("tool_use", {{"tool", "Tip"}}, 1), Play("tool_use", {{"tool", "Tip"}}, 1),
                     Play("tool_use", {{"tool", "Shuffle"}}, 2),
                     Play("advert", {{"kind", "rewarded"}, {"result", "watched"}}, 1),
                     Play("daily_claim", {{"day", "1"}}, -1), Event("$login")});
        Track("p2", {Play("advert", {{"kind", "interstitial"}, {"result", "shown"}}, 1),
                     Play("tool_use", {{"tool", "Revert"}}, 1)});
        Archive("p1", 3, json{{"coins", Entry("coins", 120)}, {"level", Entry("level", 2)}});
        Archive("p2", 1, json{{"coins", Entry("coins", 15)}});
    }

    httplib::Client Client() { return httplib::Client("127.0.0.1", Server().Port()); }

    void Login(const std::string& player) {
        EXPECT_EQ(Client().Get("/mini/login/login?dataVersion=0", {{"openid", player}})->status, 200);
    }

    // The numbers travel as text. In the funnel, type 0 counts as a start, 1 as a win, 2 as a fail
    // and 3 as an extra chance.
    void Level(const std::string& player, int level, int type, int seconds) {
        const json record{{"gameVersion", "1"},
                          {"level", std::to_string(level)},
                          {"model", "normal"},
                          {"time", std::to_string(seconds)},
                          {"type", std::to_string(type)}};
        EXPECT_EQ(
            Client()
                .Post("/mini/events/levelRecord", {{"openid", player}}, record.dump(), "application/json")
                ->status,
            200);
    }

    static json Event(const char* action) {
        return {{"$action", action},        {"$time", 1700000000000}, {"$seq", 1},
                {"$network_type", "Wi-Fi"}, {"$app_version", "1.0"},  {"$conf_version", 0}};
    }

    // Takes props by value, so adding the event name leaves the caller's object alone. A level of
    // -1 leaves the member out, which the daily claim uses because it belongs to no level.
    static json Play(const char* name, json props, int level) {
        json event = Event("$damnit");
        props["event"] = name;
        event["$props"] = props;
        if (level != -1) {
            event["level"] = level;
        }
        return event;
    }

    void Track(const std::string& player, const json& events) {
        // The batch is dumped once, and the same string is both signed and posted. The sign covers
        // the exact bytes, so a second dump with another member order would no longer match it.
        const std::string body =
            json{{"$uid", player}, {"$client", "desktop"}, {"$timezone", "+08"}, {"$events", events}}.dump();
        const std::string sign = Ecryption::MD5HashString(body + "dev-signing-key");
        EXPECT_EQ(Client().Post("/v1/track/varnex-dev", {{"sign", sign}}, body, "application/json")->status,
                  200);
    }

    // An entry is JSON text stored as a string inside the batch: Entry("coins", 120) gives the
    // text {"t":1,"k":"coins","v":120}.
    static std::string Entry(const char* key, int value) {
        return json{{"t", 1}, {"k", key}, {"v", value}}.dump();
    }

    void Archive(const std::string& player, int version, const json& batch) {
        // The body is the gzipped batch itself, so the version has to travel in a header. Building
        // the string from iterators keeps any zero bytes in the packed data.
        const auto packed = Ecryption::GzipEncryptByte(batch.dump());
        EXPECT_EQ(Client()
                      .Post("/mini/archives/mongoSaveArchives",
                            {{"openid", player}, {"archivesVersion", std::to_string(version)}},
                            std::string(packed.begin(), packed.end()), "application/octet-stream")
                      ->status,
                  200);
    }

    json Data() {
        const auto res = Client().Get("/dashboard/data");
        EXPECT_EQ(res->status, 200);
        return json::parse(res->body);
    }
};

TEST_F(DashboardTest, DataAnswerCountsWhatArrived) {
    const json data = Data();
    EXPECT_EQ(data["players"], 2);
    // Two logins of p1 and one of p2: repeated logins add sessions but no players.
    EXPECT_EQ(data["sessions"], 3);
    EXPECT_EQ(data["sessionsPerDay"].size(), 1u);
    EXPECT_EQ(data["levelRecords"], 9) << "the refused record is not counted";

    ASSERT_EQ(data["funnel"].size(), 2u);
    const json& first = data["funnel"][0];
    EXPECT_EQ(first["level"], 1);
    // Level 1 has one start by p1 and two by p2. The wins took 40 and 60 seconds and the fail 20,
    // so the average is 120 / 3 = 40. The extra chance adds nothing to the divisor, or the result
    // would be 30.
    EXPECT_EQ(first["starts"], 3);
    EXPECT_EQ(first["wins"], 2);
    EXPECT_EQ(first["fails"], 1);
    EXPECT_EQ(first["extraChances"], 1);
    EXPECT_DOUBLE_EQ(first["winRate"].get<double>(), 2.0 / 3.0);
    EXPECT_DOUBLE_EQ(first["averageSeconds"].get<double>(), 40.0);
    // Comparing the dumped text also fixes the member order and the number form, since
    // ordered_json keeps the order in which the server wrote the members.
    EXPECT_EQ(
        data["funnel"][1].dump(),
        R"({"level":2,"starts":1,"wins":0,"fails":1,"extraChances":0,"winRate":0.0,"averageSeconds":30.0})");

    // Counts are grouped by level across players: the two Tips are p1's and the Revert on the same
    // level is p2's.
    EXPECT_EQ(data["tools"].dump(),
              R"([{"level":1,"counts":{"Revert":1,"Tip":2}},{"level":2,"counts":{"Shuffle":1}}])");
    EXPECT_EQ(data["adverts"].dump(),
              R"([{"level":1,"counts":{"interstitial shown":1,"rewarded watched":1}}])");
    EXPECT_EQ(data["dailyClaims"], 1);
    EXPECT_EQ(data["biBatches"]["count"], 2);
    // Six events in p1's batch and two in p2's.
    EXPECT_EQ(data["biBatches"]["events"], 8);
    EXPECT_EQ(data["biBatches"]["newest"][0]["player"], "p2") << "the newest batch first";
    EXPECT_EQ(data["biBatches"]["newest"][1]["actions"].dump(), R"({"$damnit":5,"$login":1})");

    // A map keyed by player makes the check independent of the order in which the server lists
    // archives. Each value reads version/keys, so p1's version 3 with coins and level becomes
    // "3/2".
    std::map<std::string, std::string> archives;
    for (const auto& archive : data["archives"]) {
        archives[archive["player"]] = archive["version"].dump() + "/" + archive["keys"].dump();
    }
    EXPECT_EQ(archives, (std::map<std::string, std::string>{{"p1", "3/2"}, {"p2", "1/1"}}));
}

TEST_F(DashboardTest, PageRendersItsChartsAndFunnelInAHeadlessBrowser) {
    const auto browser = TestSupport::HeadlessBrowser::Find();
    // A machine without the browser fails this test; it does not skip it.
    ASSERT_TRUE(browser) << "chromium not found (as $" << TestSupport::HeadlessBrowser::ExecutableVariable
                         << ", else on PATH); scripts/install-deps.sh installs Debian's chromium";
    const std::string url = Server().BaseUrl() + "dashboard";
    std::string error;
    const auto dom = browser->DumpDom(url, 3000, error);
    ASSERT_TRUE(dom) << error;

    // A canvas counts only if its id ends in "-chart" and it carries this inline style. The
    // iterator distance is the number of matches.
    const std::regex drawnCanvas(
        R"(<canvas id="[a-z]+-chart"[^>]*style="display: block; box-sizing: border-box)");
    EXPECT_EQ(
        std::distance(std::sregex_iterator(dom->begin(), dom->end(), drawnCanvas), std::sregex_iterator()), 5)
        << "every chart drawn by the charting library:\n"
        << *dom;
    // The whole row is matched as one piece, which fixes the column order and the rounding: a win
    // rate of 2/3 shows as 67%.
    EXPECT_NE(dom->find(R"(<tr data-level="1"><td>Level 1</td><td>3</td><td>2</td><td>1</td><td>1</td>)"
                        R"(<td>67%</td><td>40.0</td></tr>)"),
              std::string::npos)
        << *dom;
    EXPECT_NE(dom->find(R"(<tr data-level="2"><td>Level 2</td><td>1</td><td>0</td><td>1</td><td>0</td>)"
                        R"(<td>0%</td><td>30.0</td></tr>)"),
              std::string::npos);
    EXPECT_TRUE(std::regex_search(*dom, std::regex(R"(<p id="status"[^>]*>Updated \d{4}-\d\d-\d\d)")))
        << *dom;

    const char* folder = std::getenv("VARNEX_TEST_BINARY_DIR");
    // The process id in the name keeps test processes running at the same time from overwriting
    // each other's picture.
    const auto png =
        std::filesystem::path(folder != nullptr ? folder : std::filesystem::temp_directory_path()) /
        ("dashboard-" + std::to_string(getpid()) + ".png");
    // This is a second browser run, which loads the page afresh; nothing carries over from the DOM
    // dump.
    ASSERT_TRUE(browser->Screenshot(url, 3000, 1280, 1500, png, error)) << error;
    std::ifstream in(png, std::ios::binary);
    // The buffer starts as zeros, so a missing or short file fails the signature comparison.
    std::string signature(8, '\0');
    in.read(signature.data(), 8);
    EXPECT_EQ(signature, "\x89PNG\r\n\x1a\n");
    EXPECT_GT(std::filesystem::file_size(png), 20'000u) << "a page with charts, not a blank one";
    std::filesystem::remove(png);
}

TEST(DashboardStoreTest, FiguresSkipWhatOlderDatabasesHold) {
    const auto path =
        std::filesystem::temp_directory_path() / ("varnex-dashboard-" + std::to_string(getpid()) + ".db");
    {
        // AddEvent writes to the store directly, past the checks of the endpoints. The inner scope
        // ends the store's life before the server opens the same file.
        DevServerStore older(path.string());
        for (const char* body :
             {"garbage", "[]", R"({"level":"1","type":"nine"})", R"({"level":"1","type":"7"})",
              R"({"level":1,"type":0})", R"({"level":"1","type":"0"})"}) {
            older.AddEvent({.path = "mini/events/levelRecord", .body = body});
        }
        for (const char* body : {"{}", R"({"$events":{}})",
                                 R"({"$events":[1,{"$action":2},{"$action":"$damnit",)"
                                 R"("$props":[],"level":"x"}]})"}) {
            older.AddEvent({.path = "v1/track/varnex-dev", .body = body});
        }
    }
    std::string error;
    auto settings = DevServerSettings::Load(DevServerSettings::DefaultPath(), error);
    ASSERT_TRUE(settings) << error;
    PublisherDevServer server({.settings = std::move(*settings), .databasePath = path.string()});
    ASSERT_GT(server.Start(), 0);
    const auto res = httplib::Client("127.0.0.1", server.Port()).Get("/dashboard/data");
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200) << res->body;
    const json data = json::parse(res->body);
    // Each of the six rows counts as a record, but just two reach the funnel: the ones with type
    // 0, once as a number and once as text. Types "nine" and "7" are skipped.
    EXPECT_EQ(data["levelRecords"], 6);
    EXPECT_EQ(data["funnel"].dump(), R"([{"level":1,"starts":2,"wins":0,"fails":0,"extraChances":0,)"
                                     R"("winRate":0.0,"averageSeconds":0.0}])");
    EXPECT_EQ(data["biBatches"]["count"], 3);
    // The first two batches hold no event array and add nothing. The third adds three, as its
    // elements are counted even when they are malformed.
    EXPECT_EQ(data["biBatches"]["events"], 3);
    server.Stop();
    // SQLite keeps the -wal and -shm files beside the database in write-ahead mode. Removing a
    // file that does not exist is no error here.
    for (const auto& suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(path.string() + suffix);
    }
}

}  // namespace
}  // namespace OrventSDK::DevServer
