#include "game/level_solver.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/board_cover.h"
#include "game/level_database.h"
#include "platform/engine/random_source.h"

namespace Varnex {
namespace {

LayerRow Row(const std::string& cells) {
    LayerRow row;
    for (const char cell : cells) {
        row.cells.push_back(cell == '#');
    }
    return row;
}

// A database of `kinds` kinds, all available from level 0, and one level with these layers.
LevelDatabase OneLevel(int firstLayerSize, const std::vector<std::vector<std::string>>& layers, int kinds) {
    LevelDatabase database;
    for (int i = 0; i < kinds; ++i) {
        MatchableObject kind;
        kind.name = "kind" + std::to_string(i);
        database.matchableObjects.push_back(kind);
    }
    Level& level = database.levels.emplace_back();
    level.firstLayerSize = firstLayerSize;
    for (const auto& rows : layers) {
        Layer& layer = level.layers.emplace_back();
        for (const std::string& row : rows) {
            layer.rows.push_back(Row(row));
        }
    }
    return database;
}

// Replays a winning pick order on the real covering rule and bar rules, independent of the search.
void ExpectLegalWin(const Level& level, const std::vector<DealtTile>& tiles, const std::vector<int>& picks,
                    int barCapacity) {
    std::vector<OccupancyGrid> grids;
    for (const Layer& layer : level.layers) {
        grids.push_back(OccupancyGrid::FromLayer(layer));
    }
    ASSERT_EQ(picks.size(), tiles.size());
    std::map<const MatchableObject*, int> bar;
    int barSize = 0;
    for (const int pick : picks) {
        const DealtTile& tile = tiles[static_cast<std::size_t>(pick)];
        ASSERT_TRUE(grids[static_cast<std::size_t>(tile.layerId)].IsOccupied(tile.x, tile.y))
            << "taken twice";
        ASSERT_TRUE(BoardCover::IsAvailable(grids, tile.layerId, tile.x, tile.y)) << "took a covered tile";
        grids[static_cast<std::size_t>(tile.layerId)].SetOccupied(tile.x, tile.y, false);
        if (++bar[tile.kind] == 3) {
            bar[tile.kind] = 0;
            barSize -= 2;
        } else {
            ASSERT_LT(++barSize, barCapacity) << "the bar filled up";
        }
    }
    EXPECT_EQ(barSize, 0);
}

TEST(LevelDeal, DealsEveryFilledCellOnceInWholeTriples) {
    const LevelDatabase database = OneLevel(2, {{"##", "#."}, {"###", "###", "###"}}, 4);
    Engine::RandomSource random(3);
    const auto tiles = LevelDeal::Deal(database, database.levels[0], random);
    ASSERT_EQ(tiles.size(), 12u);
    std::set<std::tuple<int, int, int>> cells;
    std::map<const MatchableObject*, int> perKind;
    for (const DealtTile& tile : tiles) {
        EXPECT_TRUE(database.levels[0].layers[static_cast<std::size_t>(tile.layerId)][tile.y][tile.x]);
        cells.insert({tile.layerId, tile.x, tile.y});
        ++perKind[tile.kind];
    }
    EXPECT_EQ(cells.size(), tiles.size());
    for (const auto& [kind, count] : perKind) {
        EXPECT_EQ(count % 3, 0) << kind->Name();
    }
    // The deepest layer is dealt first, its last row first.
    EXPECT_EQ(tiles.front().layerId, 1);
    EXPECT_EQ(tiles.front().y, 2);
    EXPECT_EQ(tiles.back().layerId, 0);
}

TEST(LevelDeal, LeavesOutTheSurplusOfAnUnfinishedTriple) {
    const LevelDatabase database = OneLevel(1, {{"#"}}, 2);
    Engine::RandomSource random;
    EXPECT_EQ(LevelDeal::Deal(database, database.levels[0], random).size(), 1u);
}

TEST(LevelSolver, FindsALegalWinOnDealtBoards) {
    const LevelDatabase database =
        OneLevel(3, {{"###", "###", "###"}, {"####", "#..#", "#..#", "####"}, {"###", "###", "###"}}, 5);
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        Engine::RandomSource random(seed);
        const auto tiles = LevelDeal::Deal(database, database.levels[0], random);
        const auto result = LevelSolver(tiles).Solve(100000);
        ASSERT_EQ(result.outcome, LevelSolver::Outcome::Won) << "seed " << seed;
        ExpectLegalWin(database.levels[0], tiles, result.picks, LevelSolver::DefaultBarCapacity);
    }
}

TEST(LevelSolver, ProvesALossWhenTheBarMustFill) {
    // One column: each tile covers the next, so the kinds come in a fixed order. Three rounds of k
    // kinds peak at 2k tiles in the bar just before the first triple clears.
    const LevelDatabase database = OneLevel(1, {}, 4);
    const auto rounds = [&](int kinds) {
        std::vector<DealtTile> tiles;
        for (int i = 0; i < 3 * kinds; ++i) {
            tiles.push_back({i, 0, 0, &database.matchableObjects[static_cast<std::size_t>(i % kinds)]});
        }
        return tiles;
    };
    EXPECT_EQ(LevelSolver(rounds(3)).Solve(1000).outcome, LevelSolver::Outcome::Won);
    EXPECT_EQ(LevelSolver(rounds(4)).Solve(1000).outcome, LevelSolver::Outcome::Lost);
    EXPECT_EQ(LevelSolver(rounds(3), 6).Solve(1000).outcome, LevelSolver::Outcome::Lost);
}

TEST(LevelSolver, PlaysOnFromABarAlreadyHoldingTiles) {
    // One column again, its kinds named by letters from the top; the bar holds kinds by letter too.
    const LevelDatabase database = OneLevel(1, {}, 7);
    const auto kinds = [&](const std::string& letters) {
        std::vector<const MatchableObject*> list;
        for (const char letter : letters) {
            list.push_back(&database.matchableObjects[static_cast<std::size_t>(letter - 'A')]);
        }
        return list;
    };
    const auto column = [&](const std::string& letters) {
        std::vector<DealtTile> tiles;
        const auto list = kinds(letters);
        for (std::size_t i = 0; i < list.size(); ++i) {
            tiles.push_back({static_cast<int>(i), 0, 0, list[i]});
        }
        return tiles;
    };
    struct Case {
        std::string board;
        std::string bar;
        LevelSolver::Outcome outcome;
    };
    const std::vector<Case> cases = {
        {"ABBB", "AA", LevelSolver::Outcome::Won},
        {"ABBB", "", LevelSolver::Outcome::Lost},  // the lone A never completes
        {"", "AAA", LevelSolver::Outcome::Won},    // a whole triple in the bar is already cleared
        {"", "A", LevelSolver::Outcome::Lost},
        {"ABCDDD", "AABBCC", LevelSolver::Outcome::Won},   // six waiting of seven: only pairs may grow
        {"DABCDD", "AABBCC", LevelSolver::Outcome::Lost},  // the D would fill the bar
        {"DDD", "ABCDEF", LevelSolver::Outcome::Lost},
        {"DDDABB", "AAB", LevelSolver::Outcome::Won},
    };
    for (const Case& c : cases) {
        const auto result = LevelSolver(column(c.board), kinds(c.bar)).Solve(1000);
        EXPECT_EQ(result.outcome, c.outcome) << c.board << " / " << c.bar;
        if (result.outcome == LevelSolver::Outcome::Won) {
            EXPECT_EQ(result.picks.size(), c.board.size());
        }
    }
    // The bar's tiles take its room: two more D on top of three waiting need six slots.
    EXPECT_EQ(LevelSolver(column("DDDABB"), kinds("AAB"), 5).Solve(1000).outcome, LevelSolver::Outcome::Lost);
}

TEST(LevelSolver, DealItCannotSettleWithinTheBudgetIsUnknown) {
    const LevelDatabase database = OneLevel(3, {{"###", "###", "###"}, {"####", "####", "####", "####"}}, 8);
    Engine::RandomSource random(11);
    const auto tiles = LevelDeal::Deal(database, database.levels[0], random);
    const auto result = LevelSolver(tiles).Solve(3);
    EXPECT_EQ(result.outcome, LevelSolver::Outcome::Unknown);
    EXPECT_LE(result.nodes, 4);
    EXPECT_TRUE(result.picks.empty());
}

}  // namespace
}  // namespace Varnex
