/*
 * Checks lookups, cell counts and the availability of kinds on a small database made in memory.
 * SmallDatabase builds it anew for each test, so the tests share no state, and the expected
 * numbers follow from its two levels and three kinds.
 */
#include "game/level_database.h"

#include <gtest/gtest.h>

namespace Varnex {
namespace {

LayerRow Row(std::initializer_list<bool> cells) {
    return LayerRow{std::vector<bool>(cells)};
}

// Two levels and three kinds whose first levels sit on both sides of level 1.
LevelDatabase SmallDatabase() {
    LevelDatabase database;
    Level level;
    level.firstLayerSize = 2;
    // Layer 0 is 2 by 2 with three filled cells; layer 1 is 3 by 3 with none, so it adds a layer
    // but nothing to the count. The second level keeps its defaults and must count 0.
    level.layers = {
        Layer{{Row({true, false}), Row({true, true})}},
        Layer{{Row({false, false, false}), Row({false, false, false}), Row({false, false, false})}}};
    database.levels = {level, Level{}};
    for (const int first : {0, 1, 2}) {
        MatchableObject kind;
        kind.name = "kind" + std::to_string(first);
        kind.availableFromLevel = first;
        database.matchableObjects.push_back(kind);
    }
    return database;
}

TEST(LevelDatabase, LookupsOutsideTheListsYieldNone) {
    const LevelDatabase database = SmallDatabase();
    EXPECT_EQ(database.GetLevel(-1), nullptr);
    EXPECT_EQ(database.GetLevel(database.AmountOfLevels()), nullptr);
    // Compares addresses: the lookup hands out the database's own level, not a copy.
    EXPECT_EQ(database.GetLevel(1), &database.levels[1]);
    EXPECT_EQ(database.GetmatchableObject(-1), nullptr);
    EXPECT_EQ(database.GetmatchableObject(3), nullptr);
    EXPECT_EQ(database.GetmatchableObject(2)->AvailableFromLevel(), 2);

    const Level& level = *database.GetLevel(0);
    EXPECT_EQ(level.GetLayer(-1), nullptr);
    EXPECT_EQ(level.GetLayer(2), nullptr);
    const Layer& layer = *level.GetLayer(0);
    EXPECT_EQ(layer.GetRow(-1), nullptr);
    EXPECT_EQ(layer.GetRow(2), nullptr);
    // There are two ways to read a cell: GetCell answers false outside the row, while the index
    // operators throw.
    EXPECT_FALSE(layer[1].GetCell(-1));
    EXPECT_FALSE(layer[1].GetCell(2));
    EXPECT_TRUE(layer[1].GetCell(1));
    EXPECT_THROW((void)layer[2], std::out_of_range);
    EXPECT_THROW((void)layer[0][2], std::out_of_range);
}

TEST(LevelDatabase, CountsFilledCellsOverAllLayers) {
    const LevelDatabase database = SmallDatabase();
    EXPECT_EQ(database.GetLevel(0)->GetAmountOfFilledCells(), 3);
    EXPECT_EQ(database.GetLevel(0)->GetLayer(1)->GetAmountOfFilledCells(), 0);
    EXPECT_EQ(database.GetLevel(1)->GetAmountOfFilledCells(), 0);
    EXPECT_EQ(database.GetLevel(0)->LayerSize(0), 2);
    EXPECT_EQ(database.GetLevel(0)->LayerSize(1), 3);
}

TEST(LevelDatabase, KindsAreAvailableFromTheirFirstLevelInDatabaseOrder) {
    const LevelDatabase database = SmallDatabase();
    const auto names = [](const std::vector<const MatchableObject*>& kinds) {
        std::vector<std::string> result;
        for (const MatchableObject* kind : kinds) {
            result.push_back(kind->Name());
        }
        return result;
    };
    // kind1 starts at level 1 exactly and is included, so the bound is inclusive; kind2 starts at
    // 2 and is left out.
    EXPECT_EQ(names(database.AvailableForLevel(1)), (std::vector<std::string>{"kind0", "kind1"}));
    // Passing the level itself gives the same kinds as its id, provided it is the object held by
    // the database.
    EXPECT_EQ(names(database.AvailableForLevel(*database.GetLevel(1))),
              (std::vector<std::string>{"kind0", "kind1"}));
    EXPECT_TRUE(database.AvailableForLevel(-1).empty());

    // A copy is another level object: only kinds available from -1 on would be dealt to it.
    const Level stranger = *database.GetLevel(1);
    EXPECT_EQ(database.IdOf(stranger), -1);
    EXPECT_TRUE(database.AvailableForLevel(stranger).empty());
}

}  // namespace
}  // namespace Varnex
