/*
 * Shake records the position and start time; each fixed step then places the object at a random
 * offset from that position until the duration has passed.
 */
#include "game/shake_behavior.h"

#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Varnex {
namespace {

constexpr float ShakeSeconds = 1.0f;
constexpr float ShakeRadius = 0.025f;

}  // namespace

void ShakeBehavior::Shake() {
    _savePositon = GetTransform().Position();
    _startTime = static_cast<float>(GetWorld().Time().time);
    _isShaking = true;
    _duration = ShakeSeconds;
}

void ShakeBehavior::FixedUpdate() {
    if (!_isShaking) {
        return;
    }
    const float now = static_cast<float>(GetWorld().Time().time);
    if (now - _startTime >= _duration) {
        _isShaking = false;
        GetTransform().SetPosition(_savePositon);
        return;
    }
    Engine::RandomSource& random = GetWorld().Random();
    Engine::Vector3 direction{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                              random.Range(-1.0f, 1.0f)};
    // A vector this close to zero has no dependable direction to normalise, so a fixed one stands
    // in.
    if (glm::length(direction) < 1e-4f) {
        direction = {1.0f, 0.0f, 0.0f};
    }
    // Offsets start from the saved position, not the current one, so steps do not add up to a
    // drift.
    GetTransform().SetPosition(_savePositon + glm::normalize(direction) * ShakeRadius);
}

}  // namespace Varnex
