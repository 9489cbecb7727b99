#pragma once

#include "platform/engine/component.h"

namespace OrventFramework {

// Turns its element a step at a time, the way a ring of fading dots appears to chase itself. It
// runs on wall time, so the mark keeps turning while the game's time is stopped.
class LoadingSpinner final : public Engine::Component {
  public:
    explicit LoadingSpinner(int steps) : _steps(steps) {}

    static constexpr float TurnsPerSecond = 1.0f;

  protected:
    void Update() override;

  private:
    int _steps;
    double _turn = 0.0;
};

}  // namespace OrventFramework
