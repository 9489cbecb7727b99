/*
 * Finds a level's layers by checked index and adds up their filled cells, giving 0 for an empty
 * stack.
 */
#include "game/level.h"

namespace Varnex {

const Layer* Level::GetLayer(int i) const {
    return i >= 0 && i < AmountOfLayers() ? &layers[static_cast<std::size_t>(i)] : nullptr;
}

int Level::GetAmountOfFilledCells() const {
    int filled = 0;
    for (const Layer& layer : layers) {
        filled += layer.GetAmountOfFilledCells();
    }
    return filled;
}

}  // namespace Varnex
