/*
 * Checks rank boards from two sides: the merging and splitting helpers on hand-made data, then the
 * connected manager against a dev server whose answers can be replaced by faults. In the fixture
 * tests a call starts a request, RunUntilIdle lets it finish, and the callbacks append to a shared
 * journal, so one comparison shows which callback ran, how often and in what order. Tests switch
 * players through the shared context. Those that submit scores first clear the journal before the
 * read they examine.
 */
#include "services/rank/rank_manager.h"

#include <gtest/gtest.h>

#include <sstream>

#include "framework/alerts/alert_loading.h"
#include "platform/engine/game_object.h"
#include "publisher_devserver/publisher_dev_server.h"
#include "services/context/fixed_sdk_context.h"
#include "services/storage_archive/storager_manager.h"
#include "services/support/dev_server_fixture.h"
#include "services/vocabulary/sdk_config.h"
#include "support/log_capture.h"

namespace OrventSDK {
namespace {

using DevServer::Fault;

// "id:value" rows written compactly, and read back as "id:rank:value".
RankManager::RankData Board(const std::string& self, const std::string& rows) {
    // Ranks are not filled in here, since the merge under test has to number the rows. Empty text
    // gives a board without rows, because getline finds no item in it.
    RankManager::RankData board;
    board.userInfo.openId = self;
    board.userInfo.userName = "name-" + self;
    std::istringstream items(rows);
    for (std::string item; std::getline(items, item, ',');) {
        const auto colon = item.find(':');
        board.rankList.push_back({.value = item.substr(colon + 1), .openId = item.substr(0, colon)});
    }
    return board;
}

std::string Rows(const RankManager::RankData& board) {
    std::string text;
    for (const auto& row : board.rankList) {
        text += (text.empty() ? "" : ",") + row.openId + ":" + std::to_string(row.rank) + ":" + row.value;
    }
    return text;
}

// A listed player's row takes the new score and moves, so 60 lifts me from second to first. An
// unlisted player must beat the last row: 35 beats c's 30 and replaces it, while 30 does not, so
// the list keeps its length. Equal scores keep their earlier order: me stays ahead of b when
// listed before it, but lands behind b as a newcomer. A value that is no number gives way to a
// score of 1, and an empty board stays empty.
TEST(RankMerge, ThePlayersScoreTakesThePlaceItEarns) {
    const struct {
        const char* rows;
        int selfValue;
        const char* merged;
        int selfRank;
    } cases[] = {
        {"a:50,me:40,b:30", 60, "me:1:60,a:2:50,b:3:30", 1},
        {"a:50,b:40,c:30", 35, "a:1:50,b:2:40,me:3:35", 3},
        {"a:50,b:40,c:30", 20, "a:1:50,b:2:40,c:3:30", RankManager::NotListedRank},
        {"a:50,b:40,c:30", 30, "a:1:50,b:2:40,c:3:30", RankManager::NotListedRank},
        {"a:50,me:10,b:40", 40, "a:1:50,me:2:40,b:3:40", 2},
        {"a:50,b:40,c:30", 40, "a:1:50,b:2:40,me:3:40", 3},
        {"a:x9,b:7", 1, "b:1:7,me:2:1", 2},
        {"", 99, "", RankManager::NotListedRank},
    };
    for (const auto& c : cases) {
        auto board = Board("me", c.rows);
        RankManager::RetSortData(c.selfValue, board);
        EXPECT_EQ(Rows(board), c.merged) << c.rows << " + " << c.selfValue;
        EXPECT_EQ(board.userInfo.rank, c.selfRank) << c.rows << " + " << c.selfValue;
        // The player's own entry takes the new score even when the list has no place for it, as
        // with 20 against a last row of 30.
        EXPECT_EQ(board.userInfo.value, std::to_string(c.selfValue));
    }
}

// Items are told apart by position, province second and city third, so dropping an empty one would
// shift those after it. The trailing comma in the second text therefore yields a fourth, empty
// item.
TEST(RankLocation, BracketsGoAndEmptyItemsStay) {
    EXPECT_EQ(RankManager::LocationItems("[中国,广东省,深圳市]"),
              (std::vector<std::string>{"中国", "广东省", "深圳市"}));
    EXPECT_EQ(RankManager::LocationItems("[a,,b,]"), (std::vector<std::string>{"a", "", "b", ""}));
}

class RankManagerTest : public TestSupport::DevServerTest {
  protected:
    // The context is connected once and then changed in place: tests set openId or profileError
    // later and expect the next call to use the new value.
    void SetUp() override {
        DevServerTest::SetUp();
        sdk.profile = {.nickName = "小明", .avatarUrl = "http://127.0.0.1/a.png"};
        rank = &RankManager::GetInstance();
        rank->Connect(sdk);
    }

    // Saves one score as the given player. The request has to finish before openId changes again,
    // and the player is then player-A whoever was set before, so a test that reads as someone else
    // must set openId after its last Submit.
    void Submit(const std::string& player, int value) {
        sdk.openId = player;
        rank->SetRank(
            "7", value, [this] { journal.push_back("saved"); }, Fail());
        RunUntilIdle();
        sdk.openId = "player-A";
    }

    RankManager::TextCallback Fail() {
        return [this](const std::string& text) { journal.push_back("fail:" + text); };
    }
    RankManager::RankCallback Keep() {
        return [this](const RankManager::RankData& board) {
            journal.push_back(Rows(board) + " self " + std::to_string(board.userInfo.rank));
        };
    }
    bool LoadingShown() {
        const auto panels = GetWorld().FindComponents<OrventFramework::AlertLoading>(true);
        // Finding a panel is not enough, as it may exist while hidden; its state in the hierarchy
        // decides.
        return !panels.empty() && panels.front()->GetGameObject().ActiveInHierarchy();
    }

    FixedSDKContext sdk;
    RankManager* rank = nullptr;
    std::vector<std::string> journal;
};

TEST_F(RankManagerTest, SubmissionsCarryTheProfileAndTheLearnedLocation) {
    SDKConfig::Get().SetRankWithLocation = true;
    rank->SetRankWithUserInfo(
        "7", 120, [this] { journal.push_back("saved"); }, Fail());
    RunUntilIdle();
    // This submission goes to another board, "8", so it can reuse the learned location without
    // touching the rows of "7" checked below.
    rank->SetRankWithUserInfo(
        "8", 5, [this] { journal.push_back("saved"); }, Fail());
    RunUntilIdle();
    sdk.openId = "player-B";
    rank->SetRank(
        "7", "300", "extra", [this] { journal.push_back("saved"); }, Fail());
    RunUntilIdle();
    sdk.profileError = "no profile";
    // The profile error reaches the fail callback unchanged, and the success callback may be null
    // because it is not reached. The score of 1 is not saved: player-A still has 120 below.
    rank->SetRankWithUserInfo("7", 1, nullptr, Fail());
    RunUntilIdle();

    EXPECT_EQ(journal, (std::vector<std::string>{"saved", "saved", "saved", "fail:no profile"}));
    EXPECT_EQ(Server().RequestCount(RankManager::LocationPath), 1) << "the location is learned once";
    EXPECT_EQ(StoragerManager::Instance().GetString(RankManager::ProvinceKey), "广东省");
    EXPECT_EQ(StoragerManager::Instance().GetString(RankManager::CityKey), "深圳市");
    const auto rows = Server().Store().Ranks("7");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].player, "player-B");
    EXPECT_EQ(rows[0].value, "300");
    EXPECT_EQ(rows[0].extendField, "extra");
    EXPECT_EQ(rows[1].value, "120");
    EXPECT_EQ(rows[1].userName, "小明");
    EXPECT_EQ(rows[1].avatar, "http://127.0.0.1/a.png");
    EXPECT_EQ(rows[1].province, "广东省");
    EXPECT_EQ(rows[1].city, "深圳市");
}

// A save can fail in three ways, each with its own text: an answer with a code other than 200, one
// that is no JSON, and an HTTP error status.
TEST_F(RankManagerTest, SaveAnswersThatAreNotAcceptedFail) {
    const struct {
        Fault fault;
        std::string expected;
    } cases[] = {
        {{.kind = Fault::Kind::Body, .body = R"({"code":500,"msg":"full"})"},
         "fail:saveRankArchive fail code:500"},
        {{.kind = Fault::Kind::Garbage}, "fail:[json.exception.parse_error"},
        {{.kind = Fault::Kind::Status, .status = 502}, R"(fail:{"msg":"injected fault","code":502})"},
    };
    for (const auto& c : cases) {
        journal.clear();
        Server().Faults().Set(RankManager::SavePath, c.fault);
        Submit("player-A", 1);
        ASSERT_EQ(journal.size(), 1u);
        // Only the beginning is compared, because the parser's message goes on with details after
        // the part listed here.
        EXPECT_EQ(journal[0].substr(0, c.expected.size()), c.expected);
    }
}

TEST_F(RankManagerTest, ABoardIsReadOnceThenAnsweredFromTheCacheWithTheScoreMerged) {
    Submit("player-B", 300);
    Submit("player-A", 120);
    Submit("player-C", 50);
    journal.clear();
    // A score of -1 merges nothing: player-A keeps the stored 120 and second place. The overlay is
    // checked before RunUntilIdle, while the read is still under way.
    rank->GetRank(7, -1, Keep(), Fail());
    EXPECT_TRUE(LoadingShown());
    RunUntilIdle();
    EXPECT_FALSE(LoadingShown());
    // Nothing runs the loop after this call, so the callback must fire inside GetRank. The 500 is
    // merged into the cached rows and moves player-A from second to first without another request.
    rank->GetRank(7, 500, Keep(), Fail());
    EXPECT_FALSE(LoadingShown()) << "a cached board shows no overlay";
    EXPECT_EQ(Server().RequestCount(RankManager::ReadPath), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"player-B:1:300,player-A:2:120,player-C:3:50 self 2",
                                                 "player-A:1:500,player-B:2:300,player-C:3:50 self 1"}));
    EXPECT_TRUE(rank->HasCache(7));
    rank->ClearCache(7);
    EXPECT_FALSE(rank->HasCache(7));
}

// Unless the id is escaped in the query, its "&" would start a second parameter and its "#" would
// cut off the rest, and the server would look up a player called "p". Rank 2 for self shows that
// the full id arrived.
TEST_F(RankManagerTest, AnOpenIdWithQuerySyntaxReadsItsOwnRow) {
    const std::string player = "p&paramId=1 #x";
    Submit(player, 10);
    Submit("player-B", 20);
    journal.clear();
    sdk.openId = player;
    rank->GetRank(7, -1, Keep(), Fail());
    RunUntilIdle();
    EXPECT_EQ(journal, std::vector<std::string>{"player-B:1:20," + player + ":2:10 self 2"});
}

// The second read starts before the first is answered, so there is no cached board to use yet.
// Neither caller may be dropped: two entries are expected.
TEST_F(RankManagerTest, OverlappingReadsBothAnswerWithTheLaterBoard) {
    Submit("player-A", 10);
    journal.clear();
    rank->GetRank(7, -1, Keep(), Fail());
    rank->GetRank(7, -1, Keep(), Fail());
    RunUntilIdle();
    EXPECT_EQ(journal, (std::vector<std::string>{"player-A:1:10 self 1", "player-A:1:10 self 1"}));
}

// Whatever is wrong with the answer, the caller gets its raw text. Only text that fails to parse
// is also logged; a refusal, or data that is null or an array, is not.
TEST_F(RankManagerTest, ReadAnswersOfTheWrongShapeFailWithTheRawAnswer) {
    const struct {
        Fault fault;
        std::string expected;
        bool logged;
    } cases[] = {
        {{.kind = Fault::Kind::Body, .body = R"({"code":401,"msg":"no"})"},
         R"(fail:{"code":401,"msg":"no"})",
         false},
        {{.kind = Fault::Kind::Body, .body = R"({"code":200,"data":null})"},
         R"(fail:{"code":200,"data":null})",
         false},
        {{.kind = Fault::Kind::Body, .body = R"({"code":200,"data":[]})"},
         R"(fail:{"code":200,"data":[]})",
         false},
        {{.kind = Fault::Kind::Body, .body = "not json"}, "fail:not json", true},
        {{.kind = Fault::Kind::Status, .status = 500}, R"(fail:{"msg":"injected fault","code":500})", false},
    };
    for (const auto& c : cases) {
        journal.clear();
        TestSupport::LogCapture log;
        Server().Faults().Set(RankManager::ReadPath, c.fault);
        rank->GetRank(7, 3, Keep(), Fail());
        RunUntilIdle();
        EXPECT_EQ(journal, std::vector<std::string>{c.expected});
        EXPECT_EQ(log.Contains("OVSDK.RankManager.GetRank.error "), c.logged) << c.expected;
        EXPECT_FALSE(LoadingShown());
        // A failed read must leave no board behind, or the next case would be answered from the
        // cache and never meet its fault.
        EXPECT_FALSE(rank->HasCache(7));
    }
}

TEST_F(RankManagerTest, AParseErrorLogsLittleOfALongAnswer) {
    // The parser's message repeats the token it stopped in: here the whole unterminated text.
    Server().Faults().Set(RankManager::ReadPath, {.kind = Fault::Kind::Body,
                                                  .body = "{\"msg\":\"" + std::string(100'000, 'x') + "\n"});
    TestSupport::LogCapture log;
    rank->GetRank(7, 3, Keep(), Fail());
    RunUntilIdle();
    ASSERT_EQ(journal.size(), 1u) << "the caller still gets the raw answer";
    EXPECT_TRUE(log.Contains("OVSDK.RankManager.GetRank.error "));
    // The limit holds for each captured line, whichever call wrote it. A failure prints just the
    // first 80 characters, so the test does not flood its own output.
    for (const auto& line : log.Lines()) {
        EXPECT_LT(line.text.size(), 600u) << line.text.substr(0, 80);
    }
}

// The sort values add the virtual part to the real one: 甲 has 10+5=15 and 1+0=1, 乙 has 40+0=40 and
// 3+2=5, 丙 has 10+30=40 and 4+1=5. Sorting puts the larger first and leaves the tied 乙 and 丙 in
// the order received. By code point the names would run 丙, 乙, 甲, so the plain view also shows that
// the server's order survives parsing.
TEST_F(RankManagerTest, RegionalViewsKeepOrSortTheProvinces) {
    Server().Faults().Set(
        RankManager::ReadPath,
        {.kind = Fault::Kind::Body,
         .body = R"({"code":200,"data":{)"
                 R"("甲":{"virtualSum":5,"count":1,"sum":10,"list":[],"virtualCount":0},)"
                 R"("乙":{"virtualSum":0,"count":3,"sum":40,"list":[],"virtualCount":2},)"
                 R"("丙":{"virtualSum":30,"count":4,"sum":10,"list":[],"virtualCount":1}}})"});
    std::vector<std::string> views;
    const auto keep = [&views](const RankManager::ProvinceMap& provinces) {
        std::string view;
        for (const auto& [name, province] : provinces) {
            view += name + std::to_string(province.sortSum) + "/" + std::to_string(province.sortCount) + " ";
        }
        views.push_back(view);
    };
    rank->GetProvinceRank(900, keep, Fail());
    RunUntilIdle();
    rank->GetProvinceRankSortSum(900, keep, Fail());
    RunUntilIdle();
    rank->GetProvinceRankSortCount(900, keep, Fail());
    RunUntilIdle();
    EXPECT_EQ(views, (std::vector<std::string>{"甲15/1 乙40/5 丙40/5 ", "乙40/5 丙40/5 甲15/1 ",
                                               "乙40/5 丙40/5 甲15/1 "}));
    // Regional reads fill no cache, which is why the garbage answer set next reaches the following
    // call.
    EXPECT_FALSE(rank->HasCache(900));
    Server().Faults().Set(RankManager::ReadPath, {.kind = Fault::Kind::Garbage});
    rank->GetProvinceRank(900, keep, Fail());
    RunUntilIdle();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_TRUE(journal[0].starts_with("fail:[json.exception.parse_error")) << journal[0];
    EXPECT_FALSE(LoadingShown());
}

TEST_F(RankManagerTest, TheProvinceIsStoredAndTheCityAlwaysLookedUp) {
    rank->GetProvince([this](const std::string& p) { journal.push_back(p); }, Fail());
    RunUntilIdle();
    rank->GetProvince([this](const std::string& p) { journal.push_back(p); }, Fail());
    EXPECT_EQ(Server().RequestCount(RankManager::LocationPath), 1) << "a stored province answers at once";
    // The last argument forces a new lookup although a province is stored, raising the request
    // count from 1 to 2. GetCity then raises it to 3, even though lookups have already succeeded.
    rank->GetProvince([this](const std::string& p) { journal.push_back(p); }, Fail(), true);
    RunUntilIdle();
    rank->GetCity([this](const std::string& c) { journal.push_back(c); }, Fail());
    RunUntilIdle();
    EXPECT_EQ(Server().RequestCount(RankManager::LocationPath), 3);
    EXPECT_EQ(journal, (std::vector<std::string>{"广东省", "广东省", "广东省", "深圳市"}));
    EXPECT_EQ(StoragerManager::Instance().GetString(RankManager::CityKey), "深圳市");
}

// Two items are too few to hold a city and give a message of their own. A refused code or missing
// data hands back the raw answer instead, even where the refused answer carries three items.
TEST_F(RankManagerTest, LocationAnswersWithoutThreeItemsFail) {
    const struct {
        std::string body;
        std::string expected;
    } cases[] = {
        {R"({"code":200,"data":"[中国,广东省]"})", "fail:location items < 3"},
        {R"({"code":500,"data":"[a,b,c]"})", R"(fail:{"code":500,"data":"[a,b,c]"})"},
        {R"({"code":200})", R"(fail:{"code":200})"},
    };
    for (const auto& c : cases) {
        journal.clear();
        Server().Faults().Set(RankManager::LocationPath, {.kind = Fault::Kind::Body, .body = c.body});
        rank->GetCity([this](const std::string& city) { journal.push_back(city); }, Fail());
        RunUntilIdle();
        EXPECT_EQ(journal, std::vector<std::string>{c.expected});
    }
    // None of the failed lookups may have stored a city.
    EXPECT_EQ(StoragerManager::Instance().GetString(RankManager::CityKey), "");
}

}  // namespace
}  // namespace OrventSDK
