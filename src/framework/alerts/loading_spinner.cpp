/*
 * Adds unscaled frame time to a turn fraction kept below 1 and rotates the element by that
 * fraction, rounded down to a whole step.
 */
#include "framework/alerts/loading_spinner.h"

#include <cmath>

#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace OrventFramework {

void LoadingSpinner::Update() {
    _turn = std::fmod(_turn + GetWorld().Time().unscaledDeltaTime * TurnsPerSecond, 1.0);
    // With 12 steps, a turn of 0.30 gives floor(3.6) / 12 = 0.25, so the ring rests at -90 degrees
    // until the next step.
    const double step = std::floor(_turn * _steps) / _steps;
    // Clockwise: the brightest dot leads.
    GetTransform().SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(-360.0 * step)});
}

}  // namespace OrventFramework
