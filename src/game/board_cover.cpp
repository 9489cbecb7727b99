#include "game/board_cover.h"

#include <algorithm>

#include "game/layer.h"

namespace Varnex {

OccupancyGrid::OccupancyGrid(int edge)
    : _edge(std::max(edge, 0)),
      _cells(static_cast<std::size_t>(_edge) * static_cast<std::size_t>(_edge), 0) {}

OccupancyGrid OccupancyGrid::FromLayer(const Layer& layer) {
    OccupancyGrid grid(layer.AmountOfRows());
    for (int y = 0; y < grid._edge; ++y) {
        for (int x = 0; x < grid._edge; ++x) {
            grid.SetOccupied(x, y, layer[y].GetCell(x));
        }
    }
    return grid;
}

bool OccupancyGrid::IsOccupied(int x, int y) const {
    return x >= 0 && y >= 0 && x < _edge && y < _edge &&
           _cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(_edge) +
                  static_cast<std::size_t>(x)] != 0;
}

void OccupancyGrid::SetOccupied(int x, int y, bool occupied) {
    _cells.at(static_cast<std::size_t>(y) * static_cast<std::size_t>(_edge) + static_cast<std::size_t>(x)) =
        occupied ? 1 : 0;
}

bool OccupancyGrid::HasAny() const {
    return std::any_of(_cells.begin(), _cells.end(), [](std::uint8_t cell) { return cell != 0; });
}

namespace {

// The block of cells of layer `upper` that lie over cell (x, y) of the deeper layer `layer`.
struct Footprint {
    int x;
    int y;
    int extent;
};

Footprint Over(int upper, int layer, int x, int y) {
    const bool upperOdd = upper % 2 != 0;
    if (upperOdd == (layer % 2 != 0)) {
        return {x, y, 1};
    }
    // An odd layer above is shifted half a cell towards -x/-z, so its cells x and x+1 span the even
    // cell; an even layer above spans an odd cell with its cells x-1 and x.
    return upperOdd ? Footprint{x, y, 2} : Footprint{x - 1, y - 1, 2};
}

}  // namespace

bool BoardCover::IsAvailable(std::span<const OccupancyGrid> layers, int layer, int x, int y) {
    if (layer >= static_cast<int>(layers.size())) {
        return true;
    }
    for (int upper = layer - 1; upper >= 0; --upper) {
        const OccupancyGrid& grid = layers[static_cast<std::size_t>(upper)];
        const Footprint over = Over(upper, layer, x, y);
        for (int dy = 0; dy < over.extent; ++dy) {
            for (int dx = 0; dx < over.extent; ++dx) {
                if (grid.IsOccupied(over.x + dx, over.y + dy)) {
                    return false;
                }
            }
        }
    }
    return true;
}

bool BoardCover::Covers(int upper, int upperX, int upperY, int layer, int x, int y) {
    if (upper < 0 || upper >= layer) {
        return false;
    }
    const Footprint over = Over(upper, layer, x, y);
    return upperX >= over.x && upperX < over.x + over.extent && upperY >= over.y &&
           upperY < over.y + over.extent;
}

}  // namespace Varnex
