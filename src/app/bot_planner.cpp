/*
 * Picks the bot's next tile either from a stored winning order or by a score. Planned hands out
 * that order one tile at a time and searches again when the board no longer fits it. Ranked scores
 * the candidates it is given and changes no state; of the planner's own fields it reads just the
 * held-back kind.
 */
#include "app/bot_planner.h"

#include <algorithm>
#include <map>
#include <utility>

#include "game/board_snapshot.h"

namespace Varnex {

void BotPlanner::Reset() {
    _heldBack = nullptr;
    _plan.clear();
    _planKinds.clear();
    _nextPick = 0;
    // No move count from 0 up equals -1, so a new level may search at its very first move.
    _plannedAt = -1;
}

bool BotPlanner::CanTakeNext(const BoardModel& board, const CanTap& canTap) const {
    if (_nextPick >= _plan.size()) {
        return false;
    }
    const BoardModel::TileId next = _plan[_nextPick];
    return board.IsOnBoard(next) && board.Tile(next).kind == _planKinds[_nextPick] && canTap(next);
}

std::optional<BoardModel::TileId> BotPlanner::Planned(const BoardModel& board, const CanTap& canTap,
                                                      int moves) {
    // A search that found nothing is not repeated for the same `moves`; the call then simply
    // answers nothing.
    if (!CanTakeNext(board, canTap) && _plannedAt != moves) {
        _plannedAt = moves;
        _plan = BoardSnapshot(board).PlanWin(PlanNodeBudget);
        _planKinds.clear();
        for (const BoardModel::TileId tile : _plan) {
            _planKinds.push_back(board.Tile(tile).kind);
        }
        _nextPick = 0;
    }
    // A fresh plan needs the same test, as it may be empty or begin with a tile that cannot be
    // tapped now.
    if (!CanTakeNext(board, canTap)) {
        return std::nullopt;
    }
    return _plan[_nextPick++];
}

std::vector<BotPlanner::Choice> BotPlanner::Ranked(const BoardModel& board,
                                                   const std::vector<BoardModel::TileId>& candidates) const {
    struct Scored {
        Choice choice;
        int score = 0;
    };
    std::map<BoardModel::Kind, int> free;
    for (const BoardModel::TileId tile : candidates) {
        ++free[board.Tile(tile).kind];
    }
    // With two free slots one is left after the pick, which is safe only for a kind with two in
    // the bar, or with one there and another free.
    const int leftAfter = board.FreeSlots() - 1;
    std::vector<Scored> scored;
    scored.reserve(candidates.size());
    for (const BoardModel::TileId tile : candidates) {
        const BoardModel::Kind kind = board.Tile(tile).kind;
        const int alreadyIn = board.CountInBar(kind);
        const int others = free[kind] - 1;
        // Completing a triple frees two slots; otherwise keep room for the tiles still needed.
        const bool safe =
            alreadyIn == 2 || leftAfter >= 2 || (leftAfter == 1 && alreadyIn == 1 && others >= 1);
        // One in the bar and another free gives 600; none in the bar and three free gives 300.
        int score = alreadyIn == 2   ? 1000
                    : alreadyIn == 1 ? 500 + (others >= 1 ? 100 : 0)
                                     : 100 * std::min(others + 1, 3);
        // Tiles on the upper layers uncover the most below them.
        score -= board.Tile(tile).layerId;
        // The 2000 outweighs even a completed triple's 1000, but only among choices of equal
        // safety, since the sort compares `safe` first.
        if (kind == _heldBack) {
            score -= 2000;
        }
        scored.push_back({{tile, safe}, score});
    }
    std::sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
        return std::make_pair(a.choice.safe, a.score) > std::make_pair(b.choice.safe, b.score);
    });
    std::vector<Choice> ranked;
    ranked.reserve(scored.size());
    for (const Scored& entry : scored) {
        ranked.push_back(entry.choice);
    }
    return ranked;
}

}  // namespace Varnex
