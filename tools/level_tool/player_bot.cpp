/*
 * Plays a deal by repeating three steps: choose a tile, take it, reveal what it hid. Choosing
 * searches for the shortest plan that clears a triple by taking and untaking tiles on the live
 * state, and falls back to a score when there is none. The state holds, per tile, the number of
 * tiles covering it and whether it has been seen, and, per kind, the number in the bar and the
 * number pickable. Take and Untake keep these counts in step, so the search can read them without
 * scanning the board. Reveal runs for real picks only, so a plan never learns the kind of a hidden
 * tile.
 */
#include "player_bot.h"

#include <map>

#include "game/board_cover.h"

namespace VarnexTools {
namespace {

// Tiles on a grid of half cells: an odd layer is shifted half a cell down and left, so its cell x
// starts at half cell 2x and an even layer's at 2x + 1. Every tile spans two half cells each way.
int HalfCellOrigin(int layerId, int cell) {
    return 2 * cell + (layerId % 2 == 0 ? 1 : 0);
}

// Which quarters of `lower` the tile `upper` lies on: bit (qy * 2 + qx) for the quarter at
// half-cell offset (qx, qy) from the lower tile's corner.
std::uint8_t QuartersUnder(const Varnex::DealtTile& upper, const Varnex::DealtTile& lower) {
    std::uint8_t quarters = 0;
    for (int qy = 0; qy < 2; ++qy) {
        for (int qx = 0; qx < 2; ++qx) {
            // For a lower tile at layer 0, cell (0, 0), and an upper one at layer 1, cell (1, 0),
            // the origins are (1, 1) and (2, 0). Only qx = 1, qy = 0 gives dx = 0 and dy = 1
            // inside the upper tile, so the result is bit 1, the value 2.
            const int dx =
                HalfCellOrigin(lower.layerId, lower.x) + qx - HalfCellOrigin(upper.layerId, upper.x);
            const int dy =
                HalfCellOrigin(lower.layerId, lower.y) + qy - HalfCellOrigin(upper.layerId, upper.y);
            if (dx >= 0 && dx < 2 && dy >= 0 && dy < 2) {
                quarters |= static_cast<std::uint8_t>(1u << (qy * 2 + qx));
            }
        }
    }
    return quarters;
}

}  // namespace

// Compares every pair of tiles once, so that later picks only follow the stored lists of covered
// and shading tiles.
PlayerBot::PlayerBot(const std::vector<Varnex::DealtTile>& tiles, int barCapacity)
    : _tiles(tiles.size()),
      _taken(tiles.size(), 0),
      _seen(tiles.size(), 0),
      _barCapacity(barCapacity),
      _left(static_cast<int>(tiles.size())) {
    std::map<const Varnex::MatchableObject*, int> kindIndex;
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        Tile& tile = _tiles[t];
        // emplace keeps the index of a kind already in the map; a new kind gets the size before
        // insertion, so the indexes run 0, 1, 2 without gaps and can address the per-kind vectors.
        tile.kind = kindIndex.emplace(tiles[t].kind, static_cast<int>(kindIndex.size())).first->second;
        for (std::size_t u = 0; u < tiles.size(); ++u) {
            if (!Varnex::BoardCover::Covers(tiles[u].layerId, tiles[u].x, tiles[u].y, tiles[t].layerId,
                                            tiles[t].x, tiles[t].y)) {
                continue;
            }
            ++tile.coveredBy;
            _tiles[u].covers.push_back(static_cast<int>(t));
            const std::uint8_t quarters = QuartersUnder(tiles[u], tiles[t]);
            tile.shadedBy.push_back({static_cast<int>(u), quarters});
            for (int q = 0; q < Quarters; ++q) {
                tile.hiding[q] += (quarters >> q) & 1u;
            }
        }
    }
    _inBar.assign(kindIndex.size(), 0);
    _pickableOfKind.assign(kindIndex.size(), 0);
    // This needs a second pass because coveredBy and hiding are complete only after all pairs were
    // compared. A tile counts as seen when at least one of its quarters has nothing over it.
    for (std::size_t t = 0; t < tiles.size(); ++t) {
        const Tile& tile = _tiles[t];
        for (int q = 0; q < Quarters; ++q) {
            _seen[t] = _seen[t] != 0 || tile.hiding[q] == 0;
        }
        _pickableOfKind[static_cast<std::size_t>(tile.kind)] += IsPickable(static_cast<int>(t)) ? 1 : 0;
    }
}

// Each round takes one tile, so the loop ends. A board emptied with tiles still in the bar, as
// when a kind's count is no multiple of three, is not a win.
bool PlayerBot::Play() {
    while (_left > 0) {
        const int pick = ChoosePick();
        if (pick < 0) {
            return false;
        }
        Take(pick);
        Reveal(pick);
    }
    return _barSize == 0;
}

int PlayerBot::ChoosePick() {
    // Trying depth 1 first, then 2 and so on, makes the first plan found the shortest one.
    for (int depth = 1; depth <= LookAhead; ++depth) {
        Plan best;
        if (PlanTriple(depth, -1, 0, best)) {
            return best.firstPick;
        }
    }
    return FallbackPick();
}

// Tries the plans of exactly depth more picks and returns whether one ends in a triple. firstPick
// is -1 at the top and then carries the pick that opened the plan; freed sums what the earlier
// picks freed. best starts at -1 freed, so a plan that frees nothing is still accepted, and a tie
// keeps the plan found first.
bool PlayerBot::PlanTriple(int depth, int firstPick, int freed, Plan& best) {
    if (depth == 1 && firstPick >= 0) {
        // Deeper in a plan only whether a triple can be finished matters, not with which tile.
        for (std::size_t kind = 0; kind < _inBar.size(); ++kind) {
            // No check of the bar is needed here: the third tile of a kind empties two places
            // instead of using one.
            if (_inBar[kind] == 2 && _pickableOfKind[kind] > 0) {
                if (freed > best.freed) {
                    best = {firstPick, freed};
                }
                return true;
            }
        }
        return false;
    }
    bool found = false;
    for (int t = 0; t < static_cast<int>(_tiles.size()); ++t) {
        if (!IsPickable(t) || FillsBar(t)) {
            continue;
        }
        const bool clears = _inBar[static_cast<std::size_t>(_tiles[static_cast<std::size_t>(t)].kind)] == 2;
        if (depth == 1) {
            // Only at the top: finish a triple now, with the tile that frees most.
            if (clears) {
                const Undo undo = Take(t);
                Untake(t, undo);
                if (undo.freed > best.freed) {
                    best = {t, undo.freed};
                }
                found = true;
            }
            continue;
        }
        if (clears) {
            continue;  // a shorter plan exists and was looked for first
        }
        const Undo undo = Take(t);
        // The call stands before "|| found" so that it runs even after a plan was found; the other
        // way round, later plans that free more would be skipped.
        found = PlanTriple(depth - 1, firstPick >= 0 ? firstPick : t, freed + undo.freed, best) || found;
        Untake(t, undo);
    }
    return found;
}

// Scores each pick that leaves room in the bar and returns the best, or -1 when there is none,
// which ends the game as lost. The lowest score is 1, so any allowed tile beats the starting 0.
int PlayerBot::FallbackPick() const {
    std::vector<int> seenOfKind(_inBar.size(), 0);
    for (std::size_t t = 0; t < _tiles.size(); ++t) {
        seenOfKind[static_cast<std::size_t>(_tiles[t].kind)] += _taken[t] == 0 && _seen[t] != 0 ? 1 : 0;
    }
    int bestPick = -1;
    int bestScore = 0;
    for (int t = 0; t < static_cast<int>(_tiles.size()); ++t) {
        if (!IsPickable(t) || FillsBar(t)) {
            continue;
        }
        const Tile& tile = _tiles[static_cast<std::size_t>(t)];
        int frees = 0;
        for (const int covered : tile.covers) {
            // A count of 1 means this tile is the only one on top, so taking it frees the tile
            // below.
            frees += _tiles[static_cast<std::size_t>(covered)].coveredBy == 1 ? 1 : 0;
        }
        // A pair in the bar first, then a kind with more copies in sight, then what opens the board.
        const int waiting = _inBar[static_cast<std::size_t>(tile.kind)];
        // With one of its kind in the bar, three in sight (itself included) and two tiles freed, a
        // tile scores 1 + 8 + 6 + 2 = 17; with none in the bar it scores 9.
        const int score = 1 + 8 * waiting + 2 * seenOfKind[static_cast<std::size_t>(tile.kind)] + frees;
        if (score > bestScore) {
            bestScore = score;
            bestPick = t;
        }
    }
    return bestPick;
}

// With a capacity of 7 and 6 tiles waiting, a tile is refused unless two of its kind are already
// there, since the triple then leaves at once.
bool PlayerBot::FillsBar(int tile) const {
    return _inBar[static_cast<std::size_t>(_tiles[static_cast<std::size_t>(tile)].kind)] < 2 &&
           _barSize + 1 >= _barCapacity;
}

// A tile uncovered during a plan still has to have been seen before; otherwise its kind would be
// used before the player could know it.
bool PlayerBot::IsPickable(int tile) const {
    const auto t = static_cast<std::size_t>(tile);
    return _taken[t] == 0 && _tiles[t].coveredBy == 0 && _seen[t] != 0;
}

// Expects a pickable tile, because it lowers the pickable count of the kind without checking.
PlayerBot::Undo PlayerBot::Take(int tile) {
    const auto t = static_cast<std::size_t>(tile);
    const int kind = _tiles[t].kind;
    Undo undo{0, _inBar[static_cast<std::size_t>(kind)], _barSize};
    --_pickableOfKind[static_cast<std::size_t>(kind)];
    _taken[t] = 1;
    --_left;
    for (const int covered : _tiles[t].covers) {
        if (--_tiles[static_cast<std::size_t>(covered)].coveredBy == 0) {
            ++undo.freed;
            if (_seen[static_cast<std::size_t>(covered)] != 0) {
                ++_pickableOfKind[static_cast<std::size_t>(_tiles[static_cast<std::size_t>(covered)].kind)];
            }
        }
    }
    int& waiting = _inBar[static_cast<std::size_t>(kind)];
    if (++waiting == 3) {
        waiting = 0;
        // The third tile was never added to the size, so only the two that waited are subtracted:
        // 5 becomes 3.
        _barSize -= 2;
    } else {
        ++_barSize;
    }
    return undo;
}

// Puts back the saved bar values, so picks have to be undone in the reverse order of taking. The
// saved count is needed because a finished triple leaves 0, which no longer tells that two were
// waiting.
void PlayerBot::Untake(int tile, const Undo& undo) {
    const auto t = static_cast<std::size_t>(tile);
    const int kind = _tiles[t].kind;
    _inBar[static_cast<std::size_t>(kind)] = undo.waiting;
    _barSize = undo.barSize;
    for (const int covered : _tiles[t].covers) {
        if (_tiles[static_cast<std::size_t>(covered)].coveredBy++ == 0 &&
            _seen[static_cast<std::size_t>(covered)] != 0) {
            --_pickableOfKind[static_cast<std::size_t>(_tiles[static_cast<std::size_t>(covered)].kind)];
        }
    }
    ++_left;
    _taken[t] = 0;
    ++_pickableOfKind[static_cast<std::size_t>(kind)];
}

// Runs after Take, which has already lowered coveredBy. Take skips unseen tiles when it counts
// pickable ones, so a free tile first seen here is added here, and no tile is counted twice.
void PlayerBot::Reveal(int tile) {
    for (const int covered : _tiles[static_cast<std::size_t>(tile)].covers) {
        Tile& lower = _tiles[static_cast<std::size_t>(covered)];
        for (const Shade& shade : lower.shadedBy) {
            if (shade.tile != tile) {
                continue;
            }
            for (int q = 0; q < Quarters; ++q) {
                lower.hiding[q] -= (shade.quarters >> q) & 1u;
                if (lower.hiding[q] == 0 && _seen[static_cast<std::size_t>(covered)] == 0) {
                    _seen[static_cast<std::size_t>(covered)] = 1;
                    _pickableOfKind[static_cast<std::size_t>(lower.kind)] += IsPickable(covered) ? 1 : 0;
                }
            }
        }
    }
}

}  // namespace VarnexTools
