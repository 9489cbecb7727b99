#include "app/bot_planner.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "game/level.h"
#include "game/matchable_object.h"

namespace Varnex {
namespace {

using TileId = BoardModel::TileId;

constexpr int A = 0, B = 1, C = 2, D = 3, E = 4, F = 5;
const std::array<MatchableObject, 6> Kinds{};

// One free layer, five cells a row: tile i of kind kinds[i].
BoardModel FlatBoard(const std::vector<int>& kinds) {
    Level level;
    level.firstLayerSize = 5;
    level.layers.push_back(Layer{std::vector<LayerRow>(5, LayerRow{std::vector<bool>(5, true)})});
    BoardModel board;
    board.Reset(level, 7);
    std::vector<TileId> tiles;
    for (std::size_t tile = 0; tile < kinds.size(); ++tile) {
        const int cell = static_cast<int>(tile);
        tiles.push_back(board.Deal({0, cell % 5, cell / 5, &Kinds[static_cast<std::size_t>(kinds[tile])]}));
    }
    board.Lay(tiles);
    board.RecomputeFree();
    return board;
}

void TakeAndLand(BoardModel& board, TileId tile) {
    ASSERT_TRUE(board.Pick(tile).has_value());
    board.Land(tile);
}

int KindOf(const BoardModel& board, TileId tile) {
    return static_cast<int>(board.Tile(tile).kind - Kinds.data());
}

struct RankCase {
    const char* name;
    std::vector<int> kinds;
    // Tiles taken into the bar first.
    std::vector<TileId> bar;
    int bestKind;
    bool bestSafe;
    int worstKind;
    bool worstSafe;
};

class BotPlannerRanking : public testing::TestWithParam<RankCase> {};

INSTANTIATE_TEST_SUITE_P(
    Bars, BotPlannerRanking,
    testing::Values(
        // The third A completes a triple; a lone D has no partner on the board.
        RankCase{"CompletingFirst", {A, A, A, B, B, B, D}, {0, 1}, A, true, D, true},
        // Two slots left: a kind waiting once with a partner free is safe, a new kind is not.
        RankCase{"TwoSlotsLeft", {A, B, C, D, E, A, A, F, F}, {1, 2, 3, 4, 0}, A, true, F, false}),
    [](const testing::TestParamInfo<RankCase>& param) { return param.param.name; });

TEST_P(BotPlannerRanking, RanksByWhatTheTakeDoesToTheBar) {
    BoardModel board = FlatBoard(GetParam().kinds);
    for (const TileId tile : GetParam().bar) {
        TakeAndLand(board, tile);
    }
    const std::vector<BotPlanner::Choice> ranked = BotPlanner().Ranked(board, board.Board());
    ASSERT_EQ(ranked.size(), board.Board().size());
    EXPECT_EQ(KindOf(board, ranked.front().tile), GetParam().bestKind);
    EXPECT_EQ(ranked.front().safe, GetParam().bestSafe);
    EXPECT_EQ(KindOf(board, ranked.back().tile), GetParam().worstKind);
    EXPECT_EQ(ranked.back().safe, GetParam().worstSafe);
}

TEST(BotPlanner, AKindHeldBackComesLastUntilTheNextTap) {
    BoardModel board = FlatBoard({A, A, A, B, B, B});
    TakeAndLand(board, 0);
    BotPlanner planner;
    planner.HoldBack(&Kinds[A]);
    EXPECT_EQ(KindOf(board, planner.Ranked(board, board.Board()).back().tile), A);
    planner.Tapped();
    EXPECT_EQ(KindOf(board, planner.Ranked(board, board.Board()).front().tile), A);
}

TEST(BotPlanner, FollowsASearchedWinAndSearchesAgainWhenTheBoardLeavesIt) {
    BoardModel board = FlatBoard({A, B, C, A, B, C, A, B, C});
    BotPlanner planner;
    const auto anyTile = [](TileId) { return true; };
    EXPECT_FALSE(planner
                     .Planned(
                         board, [](TileId) { return false; }, 0)
                     .has_value());

    // Someone else takes a tile: the plan no longer holds, and the next move plans again.
    TakeAndLand(board, 4);
    int moves = 1;
    while (const auto next = planner.Planned(board, anyTile, moves++)) {
        TakeAndLand(board, *next);
    }
    EXPECT_TRUE(board.IsWon());
}

}  // namespace
}  // namespace Varnex
