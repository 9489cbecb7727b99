#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Varnex {

class Layer;

// Which cells of one layer hold a tile right now: an edge x edge grid read by (x, y), row y = 0
// first. Reads outside the grid answer "empty", which is what the covering rule needs at the rim
// of a narrower layer.
class OccupancyGrid final {
  public:
    explicit OccupancyGrid(int edge = 0);
    // A copy of the layer's cells, as wide as its row count (cells a short row lacks are empty).
    static OccupancyGrid FromLayer(const Layer& layer);

    int Edge() const { return _edge; }
    bool IsOccupied(int x, int y) const;
    // x and y must lie inside the grid.
    void SetOccupied(int x, int y, bool occupied);
    // True when any cell is occupied.
    bool HasAny() const;

  private:
    int _edge;
    std::vector<std::uint8_t> _cells;
};

// The covering rule of the stacked board, on occupancy grids alone so that the board's model (the
// live board) and the level tool's solver share one definition. Layer 0 is on top. Layers of
// the same parity are aligned; an odd layer is one cell wider and shifted half a cell, so an even
// cell (x, y) lies over odd cells (x..x+1, y..y+1) and an odd cell (x, y) under even cells
// (x-1..x, y-1..y). A tile is covered by any occupied cell above it on any higher layer, not only
// the adjacent one.
class BoardCover final {
  public:
    // True when no tile of a layer above covers cell (x, y) of layer `layer`. layers[i] is layer i's
    // grid; a layer index outside the list is never covered.
    static bool IsAvailable(std::span<const OccupancyGrid> layers, int layer, int x, int y);
    // True when a tile at (upperX, upperY) of layer upper covers cell (x, y) of the deeper layer.
    static bool Covers(int upper, int upperX, int upperY, int layer, int x, int y);
};

}  // namespace Varnex
