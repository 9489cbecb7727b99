#pragma once

#include <vector>

namespace Varnex {

// One row of a layer's square grid: cell x of the row, true where a tile stands. Authored content,
// never written while a level is played.
class LayerRow final {
  public:
    int AmountOfCells() const { return static_cast<int>(cells.size()); }
    // x must be in range; an index outside the row is a programming error and throws.
    bool operator[](int x) const;
    // The cell, or false when x lies outside the row.
    bool GetCell(int x) const;
    int GetAmountOfFilledCells() const;

    std::vector<bool> cells;
};

}  // namespace Varnex
