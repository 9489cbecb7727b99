/*
 * Copies the position at construction and has LevelSolver search the copy, so later moves do not
 * alter it.
 */
#include "game/board_snapshot.h"

#include "game/level_solver.h"

namespace Varnex {

BoardSnapshot::BoardSnapshot(const BoardModel& board)
    : _board(board.Board()),
      _tiles(board.BoardTiles()),
      _bar(board.BarKinds()),
      _barCapacity(board.BarCapacity()) {}

std::vector<BoardModel::TileId> BoardSnapshot::PlanWin(std::int64_t nodeBudget) const {
    const LevelSolver::Result result = LevelSolver(_tiles, _bar, _barCapacity).Solve(nodeBudget);
    std::vector<BoardModel::TileId> plan;
    plan.reserve(result.picks.size());
    for (const int pick : result.picks) {
        // BoardTiles follows the order of Board, so the solver's tile index also finds the id
        // here.
        plan.push_back(_board[static_cast<std::size_t>(pick)]);
    }
    return plan;
}

}  // namespace Varnex
