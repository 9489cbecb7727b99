/*
 * Maps linear progress to eased progress with a formula for each curve. ApplyEase settles both
 * ends first, so the formulas only have to handle progress between 0 and 1.
 */
#include "platform/engine/ease.h"

#include <cmath>
#include <numbers>

namespace Engine {
namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kHalfPi = std::numbers::pi_v<float> * 0.5f;

float BackIn(float t) {
    // Negative until t reaches about 0.63, which is the pull backwards: t = 0.5 gives about
    // -0.088.
    return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
}

// Four parabolas of equal steepness, each shifted to its own lowest point. Neighbours meet at 1:
// at t = 2 / 2.75 the second gives 0.25 + 0.75.
float BounceOut(float t) {
    constexpr float kScale = 7.5625f;
    constexpr float kSpan = 2.75f;
    if (t < 1.0f / kSpan) {
        return kScale * t * t;
    }
    if (t < 2.0f / kSpan) {
        t -= 1.5f / kSpan;
        return kScale * t * t + 0.75f;
    }
    if (t < 2.5f / kSpan) {
        t -= 2.25f / kSpan;
        return kScale * t * t + 0.9375f;
    }
    t -= 2.625f / kSpan;
    return kScale * t * t + 0.984375f;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
    if (t <= 0.0f) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::SineIn:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::SineOut:
            return std::sin(t * kHalfPi);
        case Ease::SineInOut:
            return 0.5f * (1.0f - std::cos(t * std::numbers::pi_v<float>));
        case Ease::QuadIn:
            return t * t;
        case Ease::CubicIn:
            return t * t * t;
        case Ease::CubicOut: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::BackIn:
        case Ease::InBack:
            return BackIn(t);
        case Ease::BackOut:
        case Ease::OutBack:
            // The in curve turned round in both directions, so t = 0.5 gives about 1.088, beyond
            // the end value.
            return 1.0f - BackIn(1.0f - t);
        case Ease::BounceOut:
            return BounceOut(t);
    }
    return t;
}

}  // namespace Engine
