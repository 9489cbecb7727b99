#include "game/board_snapshot.h"

#include <utility>

#include "game/level_controller.h"
#include "game/level_solver.h"
#include "game/matchable_object_behavior.h"
#include "game/slots_controller.h"

namespace Varnex {

BoardSnapshot::BoardSnapshot(std::vector<MatchableObjectBehavior*> board,
                             std::vector<const MatchableObject*> bar)
    : _board(std::move(board)), _bar(std::move(bar)) {
    _tiles.reserve(_board.size());
    for (const MatchableObjectBehavior* tile : _board) {
        _tiles.push_back({tile->LayerId(), tile->X(), tile->Y(), tile->GetMatchableObject()});
    }
}

BoardSnapshot BoardSnapshot::Capture() {
    std::vector<const MatchableObject*> bar;
    for (const MatchableObjectBehavior* tile : SlotsController::ObjectsInSlots()) {
        bar.push_back(tile->GetMatchableObject());
    }
    return BoardSnapshot(LevelController::MatchableObjects(), std::move(bar));
}

std::vector<MatchableObjectBehavior*> BoardSnapshot::PlanWin(std::int64_t nodeBudget, int barCapacity) const {
    const LevelSolver::Result result = LevelSolver(_tiles, _bar, barCapacity).Solve(nodeBudget);
    std::vector<MatchableObjectBehavior*> plan;
    plan.reserve(result.picks.size());
    for (const int pick : result.picks) {
        plan.push_back(_board[static_cast<std::size_t>(pick)]);
    }
    return plan;
}

}  // namespace Varnex
