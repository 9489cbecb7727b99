/*
 * Lays a fixed set of cells out as a grid and scrolls it without end. Update adds to the drift on
 * game time and Place turns drift, tiling and the current rectangle into positions, so a resize is
 * picked up on the next update.
 */
#include "screens/menu/moving_background.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/world.h"

namespace Varnex {

MovingBackground::MovingBackground(std::vector<Engine::Image*> cells) {
    // Pointers must not be null, and their order decides each cell's place in the grid, row by
    // row.
    for (Engine::Image* cell : cells) {
        _cells.push_back(Engine::RefTo(*cell));
    }
}

void MovingBackground::SetTiling(const Engine::Vector4& tiling) {
    _tiling = tiling;
    Place();
}

Engine::Vector2 MovingBackground::CellSize() const {
    const Engine::Vector2 size = GetGameObject().GetRectTransform()->Size();
    return {size.x / std::max(_tiling.x, 0.01f), size.y / std::max(_tiling.y, 0.01f)};
}

int MovingBackground::Columns() const {
    return static_cast<int>(std::ceil(std::max(_tiling.x, 0.0f))) + 1;
}

int MovingBackground::Rows() const {
    return static_cast<int>(std::ceil(std::max(_tiling.y, 0.0f))) + 1;
}

void MovingBackground::Update() {
    _drift += Engine::Vector2(DriftSpeed * GetWorld().Time().deltaTime);
    Place();
}

// A width of 1080 tiled 3 times gives cells of 360 in 4 columns. A drift of 400 wraps to a shift
// of 40, which puts the first column's centre at -540 + 180 - 40 = -400.
void MovingBackground::Place() {
    const Engine::Vector2 cell = CellSize();
    const Engine::Vector2 size = GetGameObject().GetRectTransform()->Size();
    const Engine::Vector2 shift{std::fmod(_drift.x + _tiling.z * cell.x, cell.x),
                                std::fmod(_drift.y + _tiling.w * cell.y, cell.y)};
    const int columns = Columns();
    const int rows = Rows();
    for (std::size_t index = 0; index < _cells.size(); ++index) {
        Engine::GameObject& object = _cells[index]->GetGameObject();
        const int column = static_cast<int>(index) % columns;
        const int row = static_cast<int>(index) / columns;
        object.SetActive(row < rows);
        Engine::RectTransform& rect = *object.GetRectTransform();
        rect.SetSizeDelta(cell);
        rect.SetAnchoredPosition({-size.x * 0.5f + (static_cast<float>(column) + 0.5f) * cell.x - shift.x,
                                  -size.y * 0.5f + (static_cast<float>(row) + 0.5f) * cell.y - shift.y});
    }
}

}  // namespace Varnex
