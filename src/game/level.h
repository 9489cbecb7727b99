#pragma once

#include <vector>

#include "game/layer.h"

namespace Varnex {

// A stack of square layers; layer 0 is the top one, nearest the player. Even-indexed layers are
// firstLayerSize cells wide, odd-indexed ones one cell wider and shifted by half a cell, so every
// odd cell lies under the corners of four even cells. Levels are compared by identity: the board
// keeps a reference to the one it plays, and a replay reloads that same object.
class Level final {
  public:
    int AmountOfLayers() const { return static_cast<int>(layers.size()); }
    int FirstLayerSize() const { return firstLayerSize; }
    // The edge length layer i must have: firstLayerSize when i is even, one more when it is odd.
    int LayerSize(int i) const { return i % 2 == 0 ? firstLayerSize : firstLayerSize + 1; }
    // The layer, or null when i lies outside the stack.
    const Layer* GetLayer(int i) const;
    int GetAmountOfFilledCells() const;

    std::vector<Layer> layers;
    int firstLayerSize = 0;
};

}  // namespace Varnex
