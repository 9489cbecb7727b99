#pragma once

#include <cstdint>
#include <vector>

#include "game/level_deal.h"

namespace Varnex {

class MatchableObject;
class MatchableObjectBehavior;

// What a player can see of a level in play: every tile still on the board with its cell and kind
// (covered tiles show, darker, so their kinds are no secret) and the kinds waiting in the bar.
// PlanWin searches that position for a way to clear the board without tools.
class BoardSnapshot final {
  public:
    BoardSnapshot(std::vector<MatchableObjectBehavior*> board, std::vector<const MatchableObject*> bar);
    // The board list and bar of the level being played.
    static BoardSnapshot Capture();

    // The board's tiles in an order that clears it with a bar of barCapacity slots; empty when the
    // search proves there is none or cannot settle it within nodeBudget positions.
    std::vector<MatchableObjectBehavior*> PlanWin(std::int64_t nodeBudget, int barCapacity) const;

  private:
    std::vector<MatchableObjectBehavior*> _board;
    std::vector<DealtTile> _tiles;
    std::vector<const MatchableObject*> _bar;
};

}  // namespace Varnex
