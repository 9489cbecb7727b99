/*
 * Decides whether a dealt board can be won by taking tiles and putting them back on one shared
 * position. The constructor turns the deal into numbered kinds and links between covering and
 * covered tiles. Solve then runs Search in restarts, Search tries the moves in the order
 * OrderedMoves gives, and Take and Untake keep the tile, bar, hash and pick fields in step. The
 * dead set and node count carry over between restarts, while the position is back at its start
 * whenever Search fails.
 */
#include "game/level_solver.h"

#include <algorithm>
#include <map>
#include <random>

#include "game/board_cover.h"

namespace Varnex {

LevelSolver::LevelSolver(const std::vector<DealtTile>& tiles, int barCapacity)
    : LevelSolver(tiles, {}, barCapacity) {}

LevelSolver::LevelSolver(const std::vector<DealtTile>& tiles, const std::vector<const MatchableObject*>& bar,
                         int barCapacity)
    : _tiles(tiles.size()),
      _taken(tiles.size(), 0),
      _barCapacity(barCapacity),
      _left(static_cast<int>(tiles.size())) {
    std::map<const MatchableObject*, int> kindIndex;
    // A fixed seed keeps the position keys, and so every search, reproducible.
    std::mt19937_64 keys(0x5eedULL);
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        // emplace leaves an existing entry alone, so kinds are numbered from 0 by first
        // appearance: apple, pear, apple gives 0, 1, 0.
        _tiles[t].kind = kindIndex.emplace(tiles[t].kind, static_cast<int>(kindIndex.size())).first->second;
        _tiles[t].key = keys();
        for (std::size_t u = 0; u < tiles.size(); ++u) {
            if (BoardCover::Covers(tiles[u].layerId, tiles[u].x, tiles[u].y, tiles[t].layerId, tiles[t].x,
                                   tiles[t].y)) {
                ++_tiles[t].coveredBy;
                _tiles[u].covers.push_back(static_cast<int>(t));
            }
        }
    }
    // These are numbered before _inBar is sized, because a kind may wait in the bar with no tile
    // left on the board.
    std::vector<int> barKinds;
    for (const MatchableObject* kind : bar) {
        barKinds.push_back(kindIndex.emplace(kind, static_cast<int>(kindIndex.size())).first->second);
    }
    _inBar.assign(kindIndex.size(), 0);
    for (const int kind : barKinds) {
        int& waiting = _inBar[static_cast<std::size_t>(kind)];
        // Four waiting tiles of a kind count as one cleared triple and 1 tile.
        waiting = (waiting + 1) % 3;
    }
    for (const int waiting : _inBar) {
        _barSize += waiting;
    }
}

LevelSolver::Result LevelSolver::Solve(std::int64_t nodeBudget) {
    Result result;
    // Restarts with a growing allowance and shuffled ties: one unlucky early choice would otherwise
    // hold a depth-first search for its whole budget. Dead positions stay proven across restarts.
    std::int64_t allowance = FirstAllowance;
    bool won = false;
    for (int restart = 0; !won; ++restart) {
        // _nodes runs on across restarts, so the limit is a running total: the first run may visit
        // 1000 positions and the second 2000 more, unless nodeBudget is lower.
        _budget = std::min(_nodes + allowance, nodeBudget);
        _outOfBudget = false;
        _tieBreak = restart;
        won = Search();
        // A run that fails within its allowance has exhausted every move, so the deal is lost and
        // another order cannot help.
        if (won || !_outOfBudget || _nodes >= nodeBudget) {
            break;
        }
        allowance *= 2;
    }
    result.nodes = _nodes;
    result.outcome = won ? Outcome::Won : (_outOfBudget ? Outcome::Unknown : Outcome::Lost);
    if (won) {
        result.picks = _picks;
    }
    return result;
}

bool LevelSolver::Search() {
    if (_left == 0) {
        // Only a board dealt with a surplus triple ends with tiles left in the bar.
        return _barSize == 0;
    }
    if (_dead.contains(_position)) {
        return false;
    }
    if (++_nodes > _budget) {
        _outOfBudget = true;
        return false;
    }
    for (const int tile : OrderedMoves()) {
        Take(tile);
        const bool won = Search();
        // A win returns without Untake, which leaves the whole path in _picks for Solve to copy.
        if (won) {
            return true;
        }
        Untake(tile);
        // Must leave before the insert below: a position cut short by the budget is not proven
        // dead.
        if (_outOfBudget) {
            return false;
        }
    }
    _dead.insert(_position);
    return false;
}

std::vector<int> LevelSolver::OrderedMoves() const {
    struct Move {
        int tile;
        int rank;
    };
    std::vector<int> freeOfKind(_inBar.size(), 0);
    for (int t = 0; t < static_cast<int>(_tiles.size()); ++t) {
        if (IsFree(t)) {
            ++freeOfKind[static_cast<std::size_t>(_tiles[static_cast<std::size_t>(t)].kind)];
        }
    }
    std::vector<Move> moves;
    for (int t = 0; t < static_cast<int>(_tiles.size()); ++t) {
        if (!IsFree(t)) {
            continue;
        }
        const Tile& tile = _tiles[static_cast<std::size_t>(t)];
        const int waiting = _inBar[static_cast<std::size_t>(tile.kind)];
        // With 7 slots and 6 tiles waiting, only a kind that already has 2 in the bar passes.
        if (waiting < 2 && _barSize + 1 >= _barCapacity) {
            continue;  // the bar would fill without a triple: a lost position, never worth entering
        }
        // Finishing a triple first, then kinds whose triple is already in reach, then what uncovers most.
        const int reach = std::min(waiting + freeOfKind[static_cast<std::size_t>(tile.kind)], 3);
        int uncovers = 0;
        for (const int below : tile.covers) {
            // A count of 1 means this tile is the last cover, so taking it frees the one below.
            uncovers += _tiles[static_cast<std::size_t>(below)].coveredBy == 1 ? 1 : 0;
        }
        const int noise = _tieBreak == 0 ? 0 : static_cast<int>((tile.key >> (_tieBreak % 48)) % 1024);
        // A kind with 2 waiting and 1 free scores 32000 before the last two terms; one with none
        // waiting and 2 free scores 20000.
        moves.push_back({t, reach * 10000 + waiting * 1000 + uncovers * 64 + noise});
    }
    std::stable_sort(moves.begin(), moves.end(),
                     [](const Move& a, const Move& b) { return a.rank > b.rank; });
    std::vector<int> order;
    order.reserve(moves.size());
    for (const Move& move : moves) {
        order.push_back(move.tile);
    }
    return order;
}

void LevelSolver::Take(int tile) {
    Tile& taken = _tiles[static_cast<std::size_t>(tile)];
    _taken[static_cast<std::size_t>(tile)] = 1;
    // XOR gives the same value whatever order the tiles were taken in, so _dead recognises a set
    // reached by another route, and a second XOR undoes it.
    _position ^= taken.key;
    --_left;
    for (const int below : taken.covers) {
        --_tiles[static_cast<std::size_t>(below)].coveredBy;
    }
    int& waiting = _inBar[static_cast<std::size_t>(taken.kind)];
    if (waiting == 2) {
        waiting = 0;
        _barSize -= 2;
    } else {
        ++waiting;
        ++_barSize;
    }
    _picks.push_back(tile);
}

void LevelSolver::Untake(int tile) {
    Tile& taken = _tiles[static_cast<std::size_t>(tile)];
    // Drops the newest pick, so tiles must be put back in the reverse of the order they were
    // taken.
    _picks.pop_back();
    int& waiting = _inBar[static_cast<std::size_t>(taken.kind)];
    // Take leaves 0 only when it completes a triple, so 0 here means the two cleared partners must
    // return to the bar.
    if (waiting == 0) {
        waiting = 2;
        _barSize += 2;
    } else {
        --waiting;
        --_barSize;
    }
    for (const int below : taken.covers) {
        ++_tiles[static_cast<std::size_t>(below)].coveredBy;
    }
    ++_left;
    _position ^= taken.key;
    _taken[static_cast<std::size_t>(tile)] = 0;
}

}  // namespace Varnex
