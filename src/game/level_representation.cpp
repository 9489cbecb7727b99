/*
 * Copies each layer's cells into an occupancy grid and answers from those grids whether a tile is
 * free and whether a layer still holds tiles.
 */
#include "game/level_representation.h"

#include "game/level.h"
#include "game/matchable_object_behavior.h"

namespace Varnex {

void LevelRepresentation::Init(const Level& level) {
    _layers.clear();
    for (const Layer& layer : level.layers) {
        _layers.push_back(OccupancyGrid::FromLayer(layer));
    }
}

bool LevelRepresentation::IsAvailable(const MatchableObjectBehavior& tile) const {
    return IsAvailable(tile.LayerId(), tile.X(), tile.Y());
}

bool LevelRepresentation::IsAvailable(int layer, int x, int y) const {
    return BoardCover::IsAvailable(_layers, layer, x, y);
}

bool LevelRepresentation::HasLayer(int layerId) const {
    // The range tests must come first, since at() inside GetLayer throws for an id outside the
    // vector.
    return layerId >= 0 && layerId < AmountOfLayers() && GetLayer(layerId).HasAny();
}

}  // namespace Varnex
