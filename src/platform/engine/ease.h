#pragma once

namespace Engine {

// The named easing curves animations choose from. OutBack and InBack are the dialog animations'
// names for BackOut and BackIn; the Back curves overshoot by 1.70158.
enum class Ease {
    Linear,
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    CubicIn,
    CubicOut,
    BackIn,
    BackOut,
    BounceOut,
    OutBack,
    InBack,
};

// The eased progress for linear progress t; t is clamped to [0, 1] and both ends map exactly onto
// 0 and 1, so a finished animation lands on its end value.
float ApplyEase(Ease ease, float t);

}  // namespace Engine
