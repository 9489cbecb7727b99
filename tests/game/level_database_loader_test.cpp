/*
 * Checks that level JSON either becomes a database or is refused with texts saying what is wrong
 * and where. A file, a text in memory and the world's resources all lead to the same result type,
 * LevelDatabaseLoad. Each test asks Ok() first and then looks at the database, the problems or the
 * log.
 */
#include "game/level_database_loader.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/world.h"
#include "support/log_capture.h"

namespace Varnex {
namespace {

const std::filesystem::path Fixtures = std::filesystem::path(VARNEX_TEST_FIXTURES) / "levels";

// Keeps the order of the problems, so comparing whole vectors also checks the order of reporting.
std::vector<std::string> Texts(const std::vector<LevelProblem>& problems) {
    std::vector<std::string> texts;
    for (const LevelProblem& problem : problems) {
        texts.push_back(problem.Text());
    }
    return texts;
}

TEST(LevelDatabaseLoader, ReadsEveryFieldOfTheContent) {
    const LevelDatabaseLoad load = LevelDatabaseLoader::LoadFile(Fixtures / "sound.json");
    // Must stop the test on failure, since the next line dereferences the database; the problems
    // are printed to show the cause.
    ASSERT_TRUE(load.Ok()) << testing::PrintToString(Texts(load.problems));
    const LevelDatabase& database = *load.database;
    ASSERT_EQ(database.AmountOfLevels(), 2);
    ASSERT_EQ(database.AmountOfMatchableObjects(), 2);
    EXPECT_FLOAT_EQ(database.selectedColor.g, 0.73f);
    EXPECT_FLOAT_EQ(database.backgroundColor.b, 0.22f);

    const MatchableObject& banana = *database.GetmatchableObject(1);
    EXPECT_EQ(banana.Name(), "banana");
    EXPECT_EQ(banana.AvailableFromLevel(), 1);
    EXPECT_EQ(banana.TileTemplate(), LevelDatabaseLoader::DefaultTileTemplate);
    ASSERT_NE(banana.Picture(), nullptr);
    EXPECT_EQ(banana.Picture()->source, Engine::Sprite::Source::Emoji);
    EXPECT_EQ(banana.Picture()->location, "🍌");

    const Level& first = *database.GetLevel(0);
    EXPECT_EQ(first.FirstLayerSize(), 2);
    EXPECT_EQ(first.GetAmountOfFilledCells(), 3);
    EXPECT_FALSE((*first.GetLayer(0))[1][1]);
    EXPECT_EQ(database.GetLevel(1)->AmountOfLayers(), 3);
}

TEST(LevelDatabaseLoader, RefusesContentThatBreaksARuleNamingTheLevel) {
    const LevelDatabaseLoad load = LevelDatabaseLoader::LoadFile(Fixtures / "broken.json");
    EXPECT_FALSE(load.Ok());
    // One load reports problems from several levels, and two from level 1, instead of ending at
    // the first. Whole vectors are compared, so an extra, missing or reordered problem fails the
    // test. The 8 cells are refused because 8 = 2 * 3 + 2.
    EXPECT_EQ(Texts(load.problems),
              (std::vector<std::string>{
                  "level 0: no tile kind is available (every availableFromLevel is above 0)",
                  "level 1: layer 1 row 2 has 2 cells, expected 3",
                  "level 1: 8 filled cells is not a multiple of 3",
                  "level 2: 4 filled cells is not a multiple of 3",
              }));
}

TEST(LevelDatabaseLoader, RefusesMalformedFilesWithoutCrashing) {
    // The valid colours shared by the cases built with file(), which leaves only their kinds or
    // levels to be wrong. The text ends in a comma because the list of kinds follows it.
    const std::string colours =
        R"("selectedColor": [0,0,0,1], "unselectedColor": [0,0,0,1], "tintColor": [0,0,0,1],
           "backgroundColor": [0,0,0,1], "gridColor": [0,0,0,1], )";
    const std::string apple = R"({"name": "apple", "picture": "A", "availableFromLevel": 0})";
    // Takes the inside of the two lists, without brackets; an empty text gives an empty list.
    const auto file = [&](const std::string& kinds, const std::string& levels) {
        return "{" + colours + R"("matchableObjects": [)" + kinds + R"(], "levels": [)" + levels + "]}";
    };
    struct Case {
        std::string text;
        std::string problem;
    };
    // 4294967296 is 2^32 and would become 0 if cut to 32 bits, so it is refused as a number, while
    // 1000 fits and fails on the range 1..16. In the pear case both kinds use picture A, and its
    // level breaks a rule as well, with 1 + 3 = 4 filled cells.
    const std::vector<Case> cases = {
        {"", "the level database is not a JSON object"},
        {"[1, 2]", "the level database is not a JSON object"},
        {R"({"levels": []})", "selectedColor is missing or not four numbers [r, g, b, a]"},
        {file(apple, R"({"firstLayerSize": 1, "layers": [{"rows": ["x"]}]})"),
         "level 0: layer 0 row 0 is not a text of '#' and '.'"},
        {file(apple, R"({"firstLayerSize": 1, "layers": [{"rows": [true]}]})"),
         "level 0: layer 0 row 0 is not a text of '#' and '.'"},
        {file(apple, R"({"firstLayerSize": 4294967296, "layers": []})"),
         "level 0: firstLayerSize is missing or not a 32-bit integer"},
        {file(apple, R"({"firstLayerSize": 1000, "layers": [{"rows": ["#"]}]})"),
         "level 0: firstLayerSize 1000 is outside 1..16"},
        {file(apple, R"({"firstLayerSize": 1, "layers": {}})"), "level 0: layers is missing or not a list"},
        {file(apple, R"({"firstLayerSize": 1, "layers": []})"), "level 0: has 0 layers, expected 1..16"},
        {file(apple, R"({"firstLayerSize": 1, "layers": [{"rows": ["."]}]})"),
         "level 0: has no filled cells"},
        {file(apple, "7"), "level 0: not an object"},
        {file(R"({"name": "apple", "availableFromLevel": 0})", ""),
         "kind 0: picture is missing or not a text"},
        {file(apple + "," + R"({"name": "pear", "picture": "A", "availableFromLevel": 0})",
              R"({"firstLayerSize": 1, "layers": [{"rows": ["#"]}, {"rows": ["##", "#."]}]})"),
         R"(kind 1 "pear": the picture is empty or used by another kind)"},
        {file(apple, ""), "the database has no levels"},
    };
    for (const Case& c : cases) {
        const LevelDatabaseLoad load = LevelDatabaseLoader::Parse(c.text);
        EXPECT_FALSE(load.Ok()) << c.text;
        const auto texts = Texts(load.problems);
        // The expected problem only has to be among those reported, because a text may break
        // several rules at once.
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.problem), texts.end())
            << c.text << "\n gave " << testing::PrintToString(texts);
    }
}

TEST(LevelDatabaseLoader, ShippedContentLoadsAndClimbsGently) {
    Engine::World world{{.assetDirectory = VARNEX_ASSET_DIR}};
    const LevelDatabaseLoad load = LevelDatabaseLoader::Load(world.GetResources());
    ASSERT_TRUE(load.Ok()) << testing::PrintToString(Texts(load.problems));
    const LevelDatabase& database = *load.database;
    EXPECT_GE(database.AmountOfLevels(), 60);
    EXPECT_GE(database.AmountOfMatchableObjects(), 24);
    const Level& first = *database.GetLevel(0);
    const Level& last = *database.GetLevel(database.AmountOfLevels() - 1);
    EXPECT_LE(first.AmountOfLayers(), 3);
    EXPECT_LE(database.AvailableForLevel(0).size(), 3u);
    EXPECT_GE(last.AmountOfLayers(), 6);
    // This overload needs the database's own level object, hence the reference above; a copy would
    // not be found and would get no kinds.
    EXPECT_GE(database.AvailableForLevel(last).size(), 16u);
    // Starts at 1 to compare each level with the one before: the number of kinds may stay or grow
    // but not fall.
    for (int id = 1; id < database.AmountOfLevels(); ++id) {
        EXPECT_GE(database.AvailableForLevel(id).size(), database.AvailableForLevel(id - 1).size());
    }
}

TEST(LevelDatabaseLoader, MissingAssetIsRefusedWithOneLogLine) {
    // Declared before the world, so it already exists while the world is built and outlives it.
    TestSupport::LogCapture log;
    Engine::World world{{.assetDirectory = Fixtures / "no-such-folder"}};
    const LevelDatabaseLoad load = LevelDatabaseLoader::Load(world.GetResources());
    EXPECT_FALSE(load.Ok());
    EXPECT_EQ(log.Count("OV.LevelDatabaseLoader.Load.Refused = levels/level_database is missing"), 1);
}

}  // namespace
}  // namespace Varnex
