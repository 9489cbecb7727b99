#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

namespace Varnex {

// The menu's slowly drifting pattern: square cells of a picture repeated over the element, as many
// across and down as the tiling says, scrolled diagonally on game time and wrapped so the pattern
// never ends. The element clips the cells to its rectangle.
class MovingBackground final : public Engine::Component {
  public:
    // Canvas units per second, along each axis.
    static constexpr float DriftSpeed = 40.0f;

    explicit MovingBackground(std::vector<Engine::Image*> cells);

    // (repeats across, repeats down, offset x, offset y), the layout of a tiling property.
    const Engine::Vector4& Tiling() const { return _tiling; }
    void SetTiling(const Engine::Vector4& tiling);
    // The size of one cell in canvas units for the current rectangle and tiling.
    Engine::Vector2 CellSize() const;
    // How many cells across and down the pattern needs to cover the element while it drifts.
    int Columns() const;
    int Rows() const;

  protected:
    void Update() override;

  private:
    void Place();

    std::vector<Engine::Ref<Engine::Image>> _cells;
    Engine::Vector4 _tiling{1.0f, 1.0f, 0.0f, 0.0f};
    Engine::Vector2 _drift{0.0f};
};

}  // namespace Varnex
