#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Varnex {

// Jitters its object around where it stood for a second, on the fixed physics step, then puts it
// back exactly.
class ShakeBehavior final : public Engine::Component {
  public:
    void Shake();
    bool IsShaking() const { return _isShaking; }

  private:
    void FixedUpdate() override;

    Engine::Vector3 _savePositon{0.0f};
    bool _isShaking = false;
    float _startTime = 0.0f;
    float _duration = 0.0f;
};

}  // namespace Varnex
