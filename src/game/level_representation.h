#pragma once

#include <vector>

#include "game/board_cover.h"

namespace Varnex {

class Level;
class MatchableObjectBehavior;

// One layer's occupancy on the live board: a copy of the level's cells that then follows the tiles
// as they leave for the bar and come back.
using LayerRepresentation = OccupancyGrid;

// The occupancy grids of the board, one per layer of the level, and the covering rule over them:
// a tile is free when no tile of any layer above stands over any part of it.
class LevelRepresentation final {
  public:
    void Init(const Level& level);

    bool IsAvailable(const MatchableObjectBehavior& tile) const;
    bool IsAvailable(int layer, int x, int y) const;
    // True while at least one cell of the layer is occupied; false for a layer the level lacks.
    bool HasLayer(int layerId) const;

    int AmountOfLayers() const { return static_cast<int>(_layers.size()); }
    // layerId must be a layer of the level.
    LayerRepresentation& GetLayer(int layerId) { return _layers.at(static_cast<std::size_t>(layerId)); }
    const LayerRepresentation& GetLayer(int layerId) const {
        return _layers.at(static_cast<std::size_t>(layerId));
    }

  private:
    std::vector<LayerRepresentation> _layers;
};

}  // namespace Varnex
