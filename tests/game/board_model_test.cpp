#include "game/board_model.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/level.h"
#include "game/matchable_object.h"

namespace Varnex {
namespace {

using TileId = BoardModel::TileId;

constexpr int A = 0, B = 1, C = 2, D = 3, E = 4, F = 5, G = 6;
constexpr int BarCapacity = 7;

// The model tells kinds apart by address only.
const std::array<MatchableObject, 7> Kinds{};

int KindIndex(BoardModel::Kind kind) {
    for (std::size_t index = 0; index < Kinds.size(); ++index) {
        if (&Kinds[index] == kind) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

// Layers as rows of '#' (a tile) and '.', layer 0 first, row y = 0 first.
Level MakeLevel(int firstLayerSize, const std::vector<std::vector<std::string>>& layers) {
    Level level;
    level.firstLayerSize = firstLayerSize;
    for (const auto& rows : layers) {
        Layer layer;
        for (const std::string& row : rows) {
            LayerRow cells;
            for (const char cell : row) {
                cells.cells.push_back(cell == '#');
            }
            layer.rows.push_back(std::move(cells));
        }
        level.layers.push_back(std::move(layer));
    }
    return level;
}

// One free layer of up to 25 tiles.
Level FlatLevel(int tiles) {
    std::vector<std::string> rows(5, ".....");
    for (int tile = 0; tile < tiles; ++tile) {
        rows[static_cast<std::size_t>(tile / 5)][static_cast<std::size_t>(tile % 5)] = '#';
    }
    return MakeLevel(5, {rows});
}

// The level's filled cells dealt in the order a load visits them (deepest layer first, rows from the
// last, columns ascending), tile i of kind kinds[i], all laid, free flags computed.
BoardModel DealBoard(const Level& level, const std::vector<int>& kinds) {
    BoardModel board;
    board.Reset(level, BarCapacity);
    std::vector<TileId> dealt;
    for (int layer = level.AmountOfLayers() - 1; layer >= 0; --layer) {
        const Layer& cells = level.layers[static_cast<std::size_t>(layer)];
        for (int y = cells.AmountOfRows() - 1; y >= 0; --y) {
            for (int x = 0; x < static_cast<int>(cells[y].cells.size()); ++x) {
                if (cells[y].GetCell(x)) {
                    const int kind = kinds.at(dealt.size());
                    dealt.push_back(board.Deal({layer, x, y, &Kinds[static_cast<std::size_t>(kind)]}));
                }
            }
        }
    }
    board.Lay(dealt);
    board.RecomputeFree();
    return board;
}

BoardModel FlatBoard(const std::vector<int>& kinds) {
    return DealBoard(FlatLevel(static_cast<int>(kinds.size())), kinds);
}

std::vector<int> KindsOf(const BoardModel& board, const std::vector<TileId>& tiles) {
    std::vector<int> kinds;
    for (const TileId tile : tiles) {
        kinds.push_back(KindIndex(board.Tile(tile).kind));
    }
    return kinds;
}

// The first board tile of the kind, in board-list order.
TileId OnBoard(const BoardModel& board, int kind) {
    for (const TileId tile : board.Board()) {
        if (KindIndex(board.Tile(tile).kind) == kind) {
            return tile;
        }
    }
    ADD_FAILURE() << "no tile of kind " << kind << " on the board";
    return -1;
}

// Picks the first board tile of each kind in turn and lands it at once.
void PickAndLand(BoardModel& board, const std::vector<int>& kinds) {
    for (const int kind : kinds) {
        const TileId tile = OnBoard(board, kind);
        ASSERT_TRUE(board.Pick(tile).has_value());
        board.Land(tile);
    }
}

// Answers the scripted indices in turn and counts the draws.
struct ScriptedDraws {
    std::vector<int> indices;
    int drawn = 0;

    BoardModel::DrawIndex Draw() {
        return [this](int count) {
            const int index = indices.at(static_cast<std::size_t>(drawn++));
            EXPECT_LT(index, count);
            return index;
        };
    }
};

struct InsertCase {
    const char* name;
    std::vector<int> bar;
    int picked;
    int slot;
    std::vector<int> barAfter;
};

class BoardModelInsertion : public testing::TestWithParam<InsertCase> {};

INSTANTIATE_TEST_SUITE_P(Bars, BoardModelInsertion,
                         testing::Values(InsertCase{"EmptyBar", {}, A, 0, {A}},
                                         InsertCase{"AfterTheRunOfItsKind", {A, B}, A, 1, {A, A, B}},
                                         InsertCase{"AfterARunAtTheEnd", {A, A, B}, B, 3, {A, A, B, B}},
                                         InsertCase{"NewKindAtTheEnd", {B, A}, C, 2, {B, A, C}}),
                         [](const testing::TestParamInfo<InsertCase>& param) { return param.param.name; });

TEST_P(BoardModelInsertion, PickGoesRightAfterTheRunOfItsKind) {
    BoardModel board = FlatBoard({A, A, A, B, B, B, C, C, C});
    for (const int kind : GetParam().bar) {
        ASSERT_TRUE(board.Pick(OnBoard(board, kind)).has_value());
    }
    const TileId picked = OnBoard(board, GetParam().picked);
    EXPECT_EQ(board.Pick(picked), GetParam().slot);
    EXPECT_EQ(KindsOf(board, board.Bar()), GetParam().barAfter);
    EXPECT_FALSE(board.IsOnBoard(picked));
    EXPECT_FALSE(board.IsOccupied(0, board.Tile(picked).x, board.Tile(picked).y));
    EXPECT_TRUE(board.IsFlying(picked));
    EXPECT_EQ(board.LastPick(), picked);
}

TEST(BoardModel, PickIgnoresTilesOffTheBoardAndAFullBar) {
    BoardModel board = FlatBoard({A, B, C, D, E, F, G, A});
    const TileId first = board.Board().front();
    ASSERT_TRUE(board.Pick(first).has_value());
    EXPECT_FALSE(board.Pick(first).has_value());
    EXPECT_FALSE(board.Pick(-1).has_value());
    PickAndLand(board, {B, C, D, E, F, G});
    ASSERT_EQ(board.FreeSlots(), 0);
    EXPECT_FALSE(board.Pick(board.Board().front()).has_value());
    EXPECT_EQ(board.Board().size(), 1u);
}

struct LandingCase {
    const char* name;
    std::vector<int> picks;
    // Indices into picks, in landing order.
    std::vector<int> landings;
    // The landing (index into landings) that clears a triple, or -1.
    int clearingLanding;
    std::vector<int> barAfter;
    bool lost;
};

class BoardModelLanding : public testing::TestWithParam<LandingCase> {};

INSTANTIATE_TEST_SUITE_P(
    Flights, BoardModelLanding,
    testing::Values(LandingCase{"ThirdOfTheRunClears", {A, B, A, A}, {0, 1, 2, 3}, 3, {B}, false},
                    // The third tile of the run lands first: it clears while the others still fly.
                    LandingCase{"ThirdLandingFirstClears", {A, A, A}, {2, 0, 1}, 0, {}, false},
                    // Landing the first two of a run completes nothing, even with the third already in.
                    LandingCase{"EarlierTilesOfTheRunDoNotClear", {A, A, A}, {0, 1}, -1, {A, A, A}, false},
                    LandingCase{"FullBarLosesOnTheLastLanding",
                                {A, B, C, D, E, F, G},
                                {0, 1, 2, 3, 4, 5, 6},
                                -1,
                                {A, B, C, D, E, F, G},
                                true},
                    LandingCase{"FullBarWaitsForEveryFlight",
                                {A, B, C, D, E, F, G},
                                {0, 1, 2, 3, 4, 6},
                                -1,
                                {A, B, C, D, E, F, G},
                                false}),
    [](const testing::TestParamInfo<LandingCase>& param) { return param.param.name; });

TEST_P(BoardModelLanding, ClearsTheTripleTheLandedTileCompletesAndLosesOnAFullStillBar) {
    BoardModel board = FlatBoard({A, A, A, B, C, D, E, F, G});
    std::vector<TileId> picked;
    for (const int kind : GetParam().picks) {
        picked.push_back(OnBoard(board, kind));
        ASSERT_TRUE(board.Pick(picked.back()).has_value());
    }
    bool lost = false;
    for (std::size_t landing = 0; landing < GetParam().landings.size(); ++landing) {
        const TileId tile = picked[static_cast<std::size_t>(GetParam().landings[landing])];
        const BoardModel::Landing result = board.Land(tile);
        const bool clears = static_cast<int>(landing) == GetParam().clearingLanding;
        EXPECT_EQ(result.cleared.size(), clears ? 3u : 0u) << "landing " << landing;
        if (clears) {
            EXPECT_EQ(KindsOf(board, result.cleared), (std::vector<int>{A, A, A}));
            EXPECT_FALSE(board.LastPick().has_value());
        }
        lost = result.lost;
    }
    EXPECT_EQ(KindsOf(board, board.Bar()), GetParam().barAfter);
    EXPECT_EQ(lost, GetParam().lost);
}

TEST(BoardModel, WonOnceBoardAndBarAreEmpty) {
    BoardModel board = FlatBoard({A, A, A});
    for (int pick = 0; pick < 3; ++pick) {
        EXPECT_FALSE(board.IsWon());
        ASSERT_TRUE(board.Pick(board.Board().front()).has_value());
    }
    // The board is empty but the triple still flies.
    EXPECT_FALSE(board.IsWon());
    for (const TileId tile : std::vector<TileId>(board.Bar())) {
        board.Land(tile);
    }
    EXPECT_TRUE(board.IsWon());
}

TEST(BoardModel, PickUncoversWhatLayOnlyUnderTheTakenTile) {
    // Layer 0's tile lies over layer 1's cell (1, 1); layer 2's tile under both.
    BoardModel board = DealBoard(MakeLevel(1, {{"#"}, {"..", ".#"}, {"#"}}), {A, B, C});
    const auto onLayer = [&board](int layer) {
        for (const TileId tile : board.Board()) {
            if (board.Tile(tile).layerId == layer) {
                return tile;
            }
        }
        return -1;
    };
    EXPECT_TRUE(board.IsFree(onLayer(0)));
    EXPECT_FALSE(board.IsFree(onLayer(1)));
    EXPECT_FALSE(board.IsFree(onLayer(2)));
    const TileId top = onLayer(0);
    const TileId middle = onLayer(1);
    ASSERT_TRUE(board.Pick(top).has_value());
    EXPECT_EQ(board.RecomputeFree(), std::vector<TileId>{middle});
    EXPECT_TRUE(board.IsFree(onLayer(1)));
    EXPECT_FALSE(board.IsFree(onLayer(2)));
    EXPECT_FALSE(board.HasLayer(0));
    EXPECT_TRUE(board.HasLayer(1));
    EXPECT_FALSE(board.HasLayer(3));

    // A tile back from the bar is always answered, so a scene tile shown free in the bar is shaded
    // again even where its flag ends as it was before the pick.
    ASSERT_TRUE(board.Pick(middle).has_value());
    board.RecomputeFree();
    ASSERT_EQ(board.Revert(), middle);
    // The deepest tile, uncovered while the middle one was away, is covered again.
    EXPECT_EQ(board.RecomputeFree(), (std::vector<TileId>{onLayer(2), middle}));
    EXPECT_TRUE(board.RecomputeFree().empty());
}

struct TipCase {
    const char* name;
    std::vector<int> bar;
    std::vector<int> draws;
    std::vector<int> chosen;
    bool forgetsLastPick;
};

class BoardModelTip : public testing::TestWithParam<TipCase> {};

INSTANTIATE_TEST_SUITE_P(Bars, BoardModelTip,
                         testing::Values(
                             // Three or more free: a random top tile (the first, an A) and enough of its kind
                             // to complete the bar's A.
                             TipCase{"FiveFree", {A, B}, {0}, {A, A}, true},
                             // Two free, random bar kind A (twice in the bar): one A from the board.
                             TipCase{"TwoFreeKindTwiceInBar", {A, A, B, C, D}, {0}, {A}, true},
                             // Two free, random bar kind B (once in the bar): the first two B of the board.
                             TipCase{"TwoFreeKindOnceInBar", {A, A, B, C, D}, {2}, {B, B}, true},
                             // One free and no kind twice: nothing is picked, and Revert keeps its target.
                             TipCase{"OneFreeNoPair", {A, B, C, D, E, F}, {}, {}, false},
                             // One free, A twice: the first A of the board completes it.
                             TipCase{"OneFreePair", {A, A, B, C, D, E}, {}, {A}, true}),
                         [](const testing::TestParamInfo<TipCase>& param) { return param.param.name; });

TEST_P(BoardModelTip, ChoosesWhatCompletesATriple) {
    // Six A, three of every other kind.
    BoardModel board = FlatBoard({A, A, A, B, B, B, C, C, C, D, D, D, E, E, E, F, F, F, A, A, A});
    PickAndLand(board, GetParam().bar);
    ASSERT_EQ(KindsOf(board, board.Bar()), GetParam().bar);
    ScriptedDraws draws{GetParam().draws};
    const BoardModel::TipChoice choice = board.ChooseTip(draws.Draw());
    EXPECT_EQ(KindsOf(board, choice.tiles), GetParam().chosen);
    EXPECT_EQ(choice.forgetsLastPick, GetParam().forgetsLastPick);
    EXPECT_EQ(draws.drawn, static_cast<int>(GetParam().draws.size()));
}

TEST(BoardModel, TipTakesCoveredTilesOfTheTopTilesKindAndNothingFromAnEmptyBoard) {
    // Deal order: layer 2's tile, layer 1's four (rows y = 1 then 0), layer 0's: A A A B B B.
    const Level level = MakeLevel(1, {{"#"}, {"##", "##"}, {"#"}});
    BoardModel board = DealBoard(level, {A, A, A, B, B, B});
    ScriptedDraws draws{{0}};
    const BoardModel::TipChoice choice = board.ChooseTip(draws.Draw());
    EXPECT_EQ(KindsOf(board, choice.tiles), (std::vector<int>{B, B, B}));
    EXPECT_FALSE(board.IsFree(choice.tiles[1]));

    BoardModel empty = DealBoard(MakeLevel(1, {{"."}}), {});
    EXPECT_TRUE(empty.ChooseTip(draws.Draw()).tiles.empty());
    EXPECT_FALSE(empty.ChooseTip(draws.Draw()).forgetsLastPick);
}

TEST(BoardModel, ShuffleExchangesCellsFromBothEndsOfTheShuffledList) {
    // Deal order: layer 1's (1, 1) and (1, 2), then layer 0's (0, 1), (0, 0), (1, 0).
    BoardModel board = DealBoard(MakeLevel(2, {{"##", "#."}, {"...", ".#.", ".#."}}), {A, B, C, D, E});
    const std::vector<TileId> dealt = board.Board();
    std::vector<DealtTile> cellsBefore;
    for (const TileId tile : dealt) {
        cellsBefore.push_back(board.Tile(tile));
    }
    const std::vector<bool> freeBefore{board.IsFree(0), board.IsFree(1), board.IsFree(2), board.IsFree(3),
                                       board.IsFree(4)};
    // Fisher-Yates from the end: places 4 and 0 swap, 3 stays, then 2 and 1, then 1 and 0.
    ScriptedDraws draws{{0, 3, 1, 0}};
    const auto pairs = board.Shuffle(draws.Draw());
    EXPECT_EQ(draws.drawn, 4);
    ASSERT_EQ(board.Board(), (std::vector<TileId>{2, 4, 1, 3, 0}));
    ASSERT_EQ(pairs, (std::vector<std::pair<TileId, TileId>>{{2, 0}, {4, 3}}));
    for (const auto& [first, second] : pairs) {
        EXPECT_EQ(board.Tile(first).layerId, cellsBefore[static_cast<std::size_t>(second)].layerId);
        EXPECT_EQ(board.Tile(first).x, cellsBefore[static_cast<std::size_t>(second)].x);
        EXPECT_EQ(board.Tile(second).y, cellsBefore[static_cast<std::size_t>(first)].y);
        EXPECT_EQ(board.IsFree(first), freeBefore[static_cast<std::size_t>(second)]);
        EXPECT_EQ(board.Tile(first).kind, &Kinds[static_cast<std::size_t>(first)]) << "kinds stay";
    }
    // The middle of an odd board keeps its cell.
    EXPECT_EQ(board.Tile(1).x, cellsBefore[1].x);
    EXPECT_EQ(board.Tile(1).layerId, cellsBefore[1].layerId);
}

TEST(BoardModel, RevertSendsTheLastPickBackOnceAndOnlyWhileItIsInTheBar) {
    BoardModel board = FlatBoard({A, A, A, B, B, B, C, C, C});
    PickAndLand(board, {A, B});
    const TileId last = OnBoard(board, C);
    ASSERT_TRUE(board.Pick(last).has_value());
    EXPECT_EQ(board.Revert(), last);
    EXPECT_EQ(board.Board().back(), last);
    EXPECT_TRUE(board.IsOccupied(0, board.Tile(last).x, board.Tile(last).y));
    EXPECT_FALSE(board.IsFlying(last));
    EXPECT_EQ(KindsOf(board, board.Bar()), (std::vector<int>{A, B}));
    EXPECT_FALSE(board.Revert().has_value());

    // A triple clears the target.
    PickAndLand(board, {A, A});
    EXPECT_FALSE(board.Revert().has_value());
    // The last three went back with it.
    PickAndLand(board, {C, C});
    board.ReturnLastThree();
    EXPECT_FALSE(board.Revert().has_value());
}

TEST(BoardModel, ReturnLastThreeSendsTheEndOfTheBarBackLastFirst) {
    BoardModel board = FlatBoard({A, A, A, B, B, B, C, C, C, D, D, D});
    PickAndLand(board, {A, A, B, C, D});
    const std::vector<TileId> bar = board.Bar();
    const std::vector<TileId> returned = board.ReturnLastThree();
    EXPECT_EQ(returned, (std::vector<TileId>{bar[4], bar[3], bar[2]}));
    EXPECT_EQ(KindsOf(board, board.Bar()), (std::vector<int>{A, A}));
    EXPECT_EQ(std::vector<TileId>(board.Board().end() - 3, board.Board().end()), returned);
    EXPECT_EQ(board.ReturnLastThree().size(), 2u);
    EXPECT_TRUE(board.ReturnLastThree().empty());
}

TEST(BoardModel, BarQueries) {
    BoardModel board = FlatBoard({A, A, A, B, B, B, C, C, C});
    EXPECT_EQ(board.FirstKindTwiceInBar(), nullptr);
    PickAndLand(board, {C, A, A, B, B});
    ASSERT_EQ(KindsOf(board, board.Bar()), (std::vector<int>{C, A, A, B, B}));
    EXPECT_EQ(board.FirstKindTwiceInBar(), &Kinds[A]);
    EXPECT_EQ(board.CountInBar(&Kinds[B]), 2);
    EXPECT_EQ(board.CountInBar(&Kinds[D]), 0);
    EXPECT_EQ(board.FreeSlots(), 2);
    EXPECT_EQ(board.BarKinds().size(), 5u);
    EXPECT_EQ(board.BoardTiles().size(), 4u);
}

}  // namespace
}  // namespace Varnex
