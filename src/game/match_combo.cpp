/*
 * Counts matches that follow one another closely and derives the merge sound's pitch from that
 * count.
 */
#include "game/match_combo.h"

#include <algorithm>

namespace Varnex {

int MatchCombo::Register(double gameSeconds) {
    const bool continues = _length > 0 && gameSeconds - _lastSeconds <= WindowSeconds;
    _length = continues ? _length + 1 : 1;
    _lastSeconds = gameSeconds;
    return _length;
}

float MatchCombo::Pitch() const {
    // The third match of a run gives 1.16, and the ceiling holds from the ninth on.
    return std::min(MaxPitch, 1.0f + PitchStep * static_cast<float>(std::max(_length - 1, 0)));
}

}  // namespace Varnex
