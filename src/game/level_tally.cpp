/*
 * Rates a level in stars by the tools spent and zeroes both counts on request.
 */
#include "game/level_tally.h"

namespace Varnex {

int LevelTally::StarsFor(int toolsUsed) {
    if (toolsUsed <= 0) {
        return MaxStars;
    }
    return toolsUsed == 1 ? MaxStars - 1 : 1;
}

void LevelTally::Reset() {
    _toolsUsed = 0;
    _coinsEarned = 0;
}

}  // namespace Varnex
