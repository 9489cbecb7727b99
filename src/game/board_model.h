#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "game/board_cover.h"
#include "game/level_deal.h"

namespace Varnex {

class Level;
class MatchableObject;

// The puzzle's rules on plain data: the tiles of a level with their cells and kinds, the board list
// (tiles still on the board, in the order they were laid), the occupancy grids and the covering rule
// over them, and the slot bar in slot order. Every move answers what it changed, so the
// controllers can animate it; nothing here waits, draws a picture or plays a sound.
//
// A tile is named by its TileId, its index in the order the level dealt it.
class BoardModel final {
  public:
    using TileId = int;
    using Kind = const MatchableObject*;
    // A uniform draw in [0, count) for count >= 1, from the game's one random source so that seeded
    // games replay; each rule says how many draws it makes and in which order.
    using DrawIndex = std::function<int(int count)>;

    // What a tile's landing in the bar did: the triple it completed (removed from the bar already),
    // or whether it left the bar full, unmatched and still, which loses the level.
    struct Landing {
        std::vector<TileId> cleared;
        bool lost = false;
    };

    // The tiles Tip takes, in pick order, and whether Revert loses its target afterwards.
    struct TipChoice {
        std::vector<TileId> tiles;
        bool forgetsLastPick = false;
    };

    // A new level of barCapacity slots: its cells as the occupancy, no tiles, an empty bar.
    void Reset(const Level& level, int barCapacity);
    // Adds a dealt tile, free and not yet on the board list.
    TileId Deal(const DealtTile& tile);
    // Dealt tiles join the board list, in this order.
    void Lay(const std::vector<TileId>& tiles);
    void SetKind(TileId tile, Kind kind);

    int TileCount() const { return static_cast<int>(_tiles.size()); }
    const DealtTile& Tile(TileId tile) const { return _tiles.at(static_cast<std::size_t>(tile)); }
    // The free flag as last computed: no tile of a layer above covers the tile.
    bool IsFree(TileId tile) const { return _free.at(static_cast<std::size_t>(tile)) == Free; }
    // Picked and not yet landed.
    bool IsFlying(TileId tile) const { return _flying.at(static_cast<std::size_t>(tile)) != 0; }
    const std::vector<TileId>& Board() const { return _board; }
    const std::vector<TileId>& Bar() const { return _bar; }
    int BarCapacity() const { return _barCapacity; }
    int FreeSlots() const { return _barCapacity - static_cast<int>(_bar.size()); }
    bool IsOnBoard(TileId tile) const;
    bool IsInBar(TileId tile) const;
    bool AnyInFlight() const;
    // The tile Revert would send back, if any.
    std::optional<TileId> LastPick() const { return _lastPick; }
    int CountInBar(Kind kind) const;
    // The first kind met twice walking the bar in slot order, or null.
    Kind FirstKindTwiceInBar() const;
    // Board and bar are empty.
    bool IsWon() const { return _board.empty() && _bar.empty(); }

    int LayerCount() const { return static_cast<int>(_layers.size()); }
    bool IsOccupied(int layer, int x, int y) const;
    // True while at least one cell of the layer is occupied; false for a layer the level lacks.
    bool HasLayer(int layer) const;
    // The covering rule for a cell: no occupied cell of any layer above lies over it.
    bool IsUncovered(int layer, int x, int y) const;

    // What a player sees: the board's tiles in board-list order and the bar's kinds in slot order.
    std::vector<DealtTile> BoardTiles() const;
    std::vector<Kind> BarKinds() const;

    // Takes a tile off the board into the bar, right after the run of its kind (at the end when the
    // bar holds none), and makes it the revert target. Answers its slot; nothing for a tile not on
    // the board or a full bar. Free flags are left for RecomputeFree.
    std::optional<int> Pick(TileId tile);
    // Every board tile's free flag from the covering rule; answers the tiles whose flag changed (a
    // tile back from the bar counts as changed), valid until the next call.
    const std::vector<TileId>& RecomputeFree();
    // The free flags of the given tiles only, for tiles not yet on the board list.
    void RecomputeFree(const std::vector<TileId>& tiles);
    // A picked tile arrived in its slot. A triple is cleared only when this tile is the third of its
    // run, so tiles still flying to the run never clear it early.
    Landing Land(TileId tile);
    // Tip's choice; draws one index when three or more slots are free (a tile of the top layer), one
    // when two are (a tile of the bar), none otherwise. The tools take covered tiles too.
    TipChoice ChooseTip(const DrawIndex& draw) const;
    void ForgetLastPick() { _lastPick.reset(); }
    // Shuffle: the board list is shuffled (n - 1 draws, Fisher-Yates from the end), then its first and
    // last tiles exchange cells and free flags, the second and the last but one, and so on. Answers
    // the exchanged pairs in that order.
    std::vector<std::pair<TileId, TileId>> Shuffle(const DrawIndex& draw);
    // Sends the revert target from the bar back to its cell (it becomes the last of the board list)
    // and forgets it; nothing when there is no target or it has left the bar already.
    std::optional<TileId> Revert();
    // Sends up to three tiles from the end of the bar back to their cells, the last one first.
    std::vector<TileId> ReturnLastThree();
    // A level being cleared away: the board list, or the bar, empties.
    void ClearBoard() { _board.clear(); }
    void ClearBar();

  private:
    // Free flags; a tile back on the board from the bar has none until the next recompute.
    enum FreeFlag : std::uint8_t { Covered, Free, Unknown };

    bool Contains(const std::vector<TileId>& list, TileId tile) const;
    int InsertionSlot(Kind kind) const;
    std::vector<TileId> BoardTilesOfKind(Kind kind) const;
    std::vector<TileId> ChooseTopTriple(const DrawIndex& draw) const;
    void SetOccupied(TileId tile, bool occupied);
    void PutBack(TileId tile);

    std::vector<OccupancyGrid> _layers;
    std::vector<DealtTile> _tiles;
    std::vector<std::uint8_t> _free;
    std::vector<std::uint8_t> _flying;
    std::vector<TileId> _board;
    std::vector<TileId> _bar;
    std::vector<TileId> _changed;
    std::optional<TileId> _lastPick;
    int _barCapacity = 0;
};

}  // namespace Varnex
