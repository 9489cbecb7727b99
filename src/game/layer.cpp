/*
 * Looks up a layer's rows: operator[] throws for a bad index, a negative one included since the
 * cast makes it huge; GetRow returns null.
 */
#include "game/layer.h"

namespace Varnex {

const LayerRow& Layer::operator[](int y) const {
    return rows.at(static_cast<std::size_t>(y));
}

const LayerRow* Layer::GetRow(int y) const {
    return y >= 0 && y < AmountOfRows() ? &rows[static_cast<std::size_t>(y)] : nullptr;
}

int Layer::GetAmountOfFilledCells() const {
    int filled = 0;
    for (const LayerRow& row : rows) {
        filled += row.GetAmountOfFilledCells();
    }
    return filled;
}

}  // namespace Varnex
