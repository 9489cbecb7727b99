#pragma once

#include <vector>

#include "game/layer_row.h"

namespace Varnex {

// One square layer of a level: row y of its grid, y = 0 first.
class Layer final {
  public:
    int AmountOfRows() const { return static_cast<int>(rows.size()); }
    // y must be in range; an index outside the layer is a programming error and throws.
    const LayerRow& operator[](int y) const;
    // The row, or null when y lies outside the layer.
    const LayerRow* GetRow(int y) const;
    int GetAmountOfFilledCells() const;

    std::vector<LayerRow> rows;
};

}  // namespace Varnex
