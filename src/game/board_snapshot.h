#pragma once

#include <cstdint>
#include <vector>

#include "game/board_model.h"
#include "game/level_deal.h"

namespace Varnex {

// What a player can see of a level in play: every tile still on the board with its cell and kind
// (covered tiles show, darker, so their kinds are no secret) and the kinds waiting in the bar.
// PlanWin searches that position for a way to clear the board without tools.
class BoardSnapshot final {
  public:
    explicit BoardSnapshot(const BoardModel& board);

    // The board's tiles in an order that clears it; empty when the search proves there is none or
    // cannot settle it within nodeBudget positions.
    std::vector<BoardModel::TileId> PlanWin(std::int64_t nodeBudget) const;

  private:
    std::vector<BoardModel::TileId> _board;
    std::vector<DealtTile> _tiles;
    std::vector<BoardModel::Kind> _bar;
    int _barCapacity;
};

}  // namespace Varnex
