#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "game/level_deal.h"

namespace Varnex {

// Searches a dealt board for a win without tools: only free tiles may be taken (BoardCover's rule),
// each goes to a bar of barCapacity slots where a third tile of a kind clears the triple at once,
// and a bar that fills up without a triple loses. The search sees every tile, hidden ones
// included, so it answers whether the deal can be won at all, not whether a player would win it.
// It is a depth-first search over the set of taken tiles with a table of settled dead positions
// (keyed by a 64-bit hash of the set, so a collision is possible but vanishingly rare);
// the bar's content follows from that set, since every kind's taken tiles beyond whole triples
// are exactly those still waiting in the bar.
class LevelSolver final {
  public:
    static constexpr int DefaultBarCapacity = 7;

    enum class Outcome { Won, Lost, Unknown };

    struct Result {
        Outcome outcome = Outcome::Unknown;
        std::int64_t nodes = 0;
        // For a win, the tiles in the order they are taken (indices into the dealt tiles).
        std::vector<int> picks;
    };

    explicit LevelSolver(const std::vector<DealtTile>& tiles, int barCapacity = DefaultBarCapacity);
    // A board part-way through play: `tiles` are those still on the board and `bar` the kinds
    // waiting in the bar, one entry per tile. Whole triples among them count as already cleared.
    LevelSolver(const std::vector<DealtTile>& tiles, const std::vector<const MatchableObject*>& bar,
                int barCapacity = DefaultBarCapacity);

    // Unknown when the search visits more than nodeBudget positions without settling the deal.
    // One search per solver: it keeps what it learnt about the deal.
    Result Solve(std::int64_t nodeBudget);

  private:
    static constexpr std::int64_t FirstAllowance = 1000;

    struct Tile {
        int kind = 0;
        int coveredBy = 0;
        std::vector<int> covers;
        std::uint64_t key = 0;
    };

    bool Search();
    std::vector<int> OrderedMoves() const;
    void Take(int tile);
    void Untake(int tile);
    bool IsFree(int tile) const {
        return !_taken[static_cast<std::size_t>(tile)] &&
               _tiles[static_cast<std::size_t>(tile)].coveredBy == 0;
    }

    std::vector<Tile> _tiles;
    std::vector<std::uint8_t> _taken;
    std::vector<int> _inBar;
    std::unordered_set<std::uint64_t> _dead;
    std::vector<int> _picks;
    std::uint64_t _position = 0;
    std::int64_t _nodes = 0;
    std::int64_t _budget = 0;
    int _tieBreak = 0;
    int _barCapacity;
    int _barSize = 0;
    int _left = 0;
    bool _outOfBudget = false;
};

}  // namespace Varnex
