/*
 * Reads a row's cells and counts the filled ones; GetCell tests the range before it touches the
 * vector, so neighbours can be probed freely.
 */
#include "game/layer_row.h"

#include <algorithm>

namespace Varnex {

bool LayerRow::operator[](int x) const {
    return cells.at(static_cast<std::size_t>(x));
}

bool LayerRow::GetCell(int x) const {
    return x >= 0 && x < AmountOfCells() && cells[static_cast<std::size_t>(x)];
}

int LayerRow::GetAmountOfFilledCells() const {
    return static_cast<int>(std::count(cells.begin(), cells.end(), true));
}

}  // namespace Varnex
