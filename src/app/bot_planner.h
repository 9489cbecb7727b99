#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "game/board_model.h"

namespace Varnex {

// What the bot picks next, from the board's model alone: the next tile of a searched order that
// clears the board while the board is still as that search saw it, else the tile that does the bar
// the most good. Where a tile shows on the screen and whether a tap reaches it is the bot's part.
class BotPlanner final {
  public:
    // Positions the search may visit for one plan: enough to settle most boards of the shipped levels
    // while autoplay stays many times faster than real time.
    static constexpr std::int64_t PlanNodeBudget = 20000;

    // A tile the bot may take, and whether taking it keeps room in the bar for what it still needs.
    struct Choice {
        BoardModel::TileId tile = 0;
        bool safe = false;
    };
    using CanTap = std::function<bool(BoardModel::TileId)>;

    // A new level: no plan, no kind held back.
    void Reset();
    // The next tile of the plan when it can be tapped, counted as taken. Searches again, at most once
    // per move (`moves` counts what the bot has done), when the board has left the plan (a shuffle,
    // a tool); nothing when no win is in sight.
    std::optional<BoardModel::TileId> Planned(const BoardModel& board, const CanTap& canTap, int moves);
    // The candidates best first: completing a triple, then kinds already waiting, then kinds whose
    // triple is free on the board, upper layers before lower ones; safe choices before unsafe ones.
    std::vector<Choice> Ranked(const BoardModel& board,
                               const std::vector<BoardModel::TileId>& candidates) const;
    // After Revert sent a tile of the kind back, the kind comes last until the next tap.
    void HoldBack(BoardModel::Kind kind) { _heldBack = kind; }
    void Tapped() { _heldBack = nullptr; }

  private:
    bool CanTakeNext(const BoardModel& board, const CanTap& canTap) const;

    BoardModel::Kind _heldBack = nullptr;
    // A winning pick order for the board as it was at move _plannedAt, and the kinds it expects, so
    // that a shuffle or any other change the bot did not plan for shows.
    std::vector<BoardModel::TileId> _plan;
    std::vector<BoardModel::Kind> _planKinds;
    std::size_t _nextPick = 0;
    int _plannedAt = -1;
};

}  // namespace Varnex
