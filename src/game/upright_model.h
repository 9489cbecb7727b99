#pragma once

#include "platform/engine/component.h"

namespace Varnex {

// Keeps its object lying flat, face up towards the board camera, whatever its parent's rotation.
// A tile's object turns as it is placed and as it flies to the bar; its block and picture stay
// readable because they sit on a child that undoes that turn after the frame's animations.
class UprightModel final : public Engine::Component {
  public:
    // Undoes the parent's turn at once (the first frame of a fresh tile, tests).
    void Straighten();

  protected:
    void LateUpdate() override;
};

}  // namespace Varnex
