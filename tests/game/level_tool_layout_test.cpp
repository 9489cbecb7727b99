/*
 * Feeds level databases through the loader and checks which boards the uniqueness check reports as
 * repeats. Small boards written as JSON go through Levels and Problems, which reduce the result to
 * a list of message texts that a case can compare in one step. The last test runs the same check
 * on the shipped levels, loaded through a world's resources.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level_database_loader.h"
#include "level_tool/layout_uniqueness.h"
#include "platform/engine/world.h"

namespace VarnexTools {
namespace {

// A database of one kind and these levels, written as the content file writes them.
Varnex::LevelDatabaseLoad Levels(const std::string& levels) {
    // The comma at the end belongs here: this text is pasted between the opening brace and the
    // matchableObjects member.
    const std::string colours = R"("selectedColor": [0, 0, 0, 1], "unselectedColor": [0, 0, 0, 1],
        "tintColor": [0, 0, 0, 1], "backgroundColor": [0, 0, 0, 1], "gridColor": [0, 0, 0, 1],)";
    return Varnex::LevelDatabaseLoader::Parse(
        "{" + colours +
        R"("matchableObjects": [{"name": "apple", "picture": "A", "availableFromLevel": 0}],)" +
        R"("levels": [)" + levels + "]}");
}

std::vector<std::string> Problems(const std::string& levels) {
    const Varnex::LevelDatabaseLoad load = Levels(levels);
    // ASSERT needs a function that returns void, so a failed load is recorded with EXPECT, and the
    // level text tells which case it was.
    EXPECT_TRUE(load.Ok()) << levels;
    std::vector<std::string> texts;
    for (const Varnex::LevelProblem& problem : LayoutUniqueness::Check(*load.database)) {
        texts.push_back(problem.Text());
    }
    return texts;
}

TEST(LevelToolLayout, LevelsWithTheSameCellsOnEveryLayerAreNamedAfterTheFirst) {
    const std::string flat = R"({"firstLayerSize": 2, "layers": [{"rows": ["##", "#."]}]})";
    const std::string flatOther = R"({"firstLayerSize": 2, "layers": [{"rows": ["##", ".#"]}]})";
    const std::string stacked =
        R"({"firstLayerSize": 1, "layers": [{"rows": ["#"]}, {"rows": ["#.", ".#"]}]})";
    // The same tiles one layer down: another board, since the lower tiles lie under the upper one.
    const std::string stackedSwapped =
        R"({"firstLayerSize": 1, "layers": [{"rows": ["."]}, {"rows": ["#.", ".#"]}, {"rows": ["#"]}]})";
    // An empty layer under the last tile changes nothing a player sees.
    const std::string flatWithEmptyLayer =
        R"({"firstLayerSize": 2, "layers": [{"rows": ["##", "#."]}, {"rows": ["...", "...", "..."]}]})";
    struct Case {
        std::string levels;
        std::vector<std::string> problems;
    };
    // A repeat is reported against the earliest level with that layout, not the one just before
    // it: in the third case levels 2 and 3 both name level 0. The first level of a group is not
    // reported itself. Numbers are positions in the list, counted from 0.
    const std::vector<Case> cases = {
        {flat + "," + flatOther + "," + stacked + "," + stackedSwapped, {}},
        {flat + "," + flat, {"level 1: same layout as level 0"}},
        {flat + "," + stacked + "," + flat + "," + flat,
         {"level 2: same layout as level 0", "level 3: same layout as level 0"}},
        {flat + "," + flatWithEmptyLayer, {"level 1: same layout as level 0"}},
        {stacked + "," + flat + "," + stacked, {"level 2: same layout as level 0"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Problems(c.levels), c.problems) << c.levels;
    }
}

TEST(LevelToolLayout, ShippedLevelsAreTwoHundredDifferentBoards) {
    Engine::World world{{.assetDirectory = VARNEX_ASSET_DIR}};
    const Varnex::LevelDatabaseLoad load = Varnex::LevelDatabaseLoader::Load(world.GetResources());
    // Stops the test on a failed load, because the lines below dereference the database.
    ASSERT_TRUE(load.Ok());
    // A lower bound, so adding levels does not break the test.
    EXPECT_GE(load.database->AmountOfLevels(), 200);
    // One failure for each problem, so a single run lists every repeated board.
    for (const Varnex::LevelProblem& problem : LayoutUniqueness::Check(*load.database)) {
        ADD_FAILURE() << problem.Text();
    }
}

}  // namespace
}  // namespace VarnexTools
