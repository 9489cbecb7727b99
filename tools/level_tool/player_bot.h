#pragma once

#include <cstdint>
#include <vector>

#include "game/level_deal.h"
#include "game/level_solver.h"

namespace VarnexTools {

// Plays a dealt board the way a careful player does, without tools. It knows the kind of every tile
// it can see: a free tile, or a covered one with a corner showing past the tiles above it (a tile
// spans four quarter cells, and the half-cell shift between layers often leaves some uncovered).
// Hidden tiles are unknown until something reveals them. At each pick it looks at most LookAhead
// picks ahead, over tiles it can see, for the shortest way to clear a triple; with none in reach it
// takes the tile that brings most triples closer without filling the bar. Its win rate over many
// deals says how hard a level feels, where the solver's says only whether it is fair.
class PlayerBot final {
  public:
    static constexpr int LookAhead = 4;

    explicit PlayerBot(const std::vector<Varnex::DealtTile>& tiles,
                       int barCapacity = Varnex::LevelSolver::DefaultBarCapacity);

    // Plays the board to its end: true when it is cleared, false when the bar fills.
    bool Play();

  private:
    static constexpr int Quarters = 4;

    // A tile above this one and the quarters of this one it hides (bit q for quarter q).
    struct Shade {
        int tile = 0;
        std::uint8_t quarters = 0;
    };

    struct Tile {
        int kind = 0;
        int coveredBy = 0;
        std::vector<int> covers;
        std::vector<Shade> shadedBy;
        int hiding[Quarters] = {};
    };

    // What a pick changed that taking it back restores, and how many tiles it freed.
    struct Undo {
        int freed = 0;
        int waiting = 0;
        int barSize = 0;
    };

    struct Plan {
        int firstPick = -1;
        int freed = -1;
    };

    int ChoosePick();
    bool PlanTriple(int depth, int firstPick, int freed, Plan& best);
    int FallbackPick() const;
    bool FillsBar(int tile) const;
    bool IsPickable(int tile) const;
    Undo Take(int tile);
    void Untake(int tile, const Undo& undo);
    void Reveal(int tile);

    std::vector<Tile> _tiles;
    std::vector<std::uint8_t> _taken;
    std::vector<std::uint8_t> _seen;
    std::vector<int> _inBar;
    std::vector<int> _pickableOfKind;
    int _barCapacity;
    int _barSize = 0;
    int _left = 0;
};

}  // namespace VarnexTools
