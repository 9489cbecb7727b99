/*
 * Picks the kinds for a board three entries at a time, using a tally per kind to even out repeated
 * draws.
 */
#include "game/kind_deal.h"

#include <algorithm>

#include "platform/engine/random_source.h"

namespace Varnex {

std::vector<const MatchableObject*> KindDeal::ChooseTriples(const std::vector<const MatchableObject*>& kinds,
                                                            int filledCells, Engine::RandomSource& random) {
    std::vector<const MatchableObject*> chosen;
    if (filledCells < 1 || kinds.empty()) {
        return chosen;
    }
    const int count = static_cast<int>(kinds.size());
    // tally[i] == 0 means kind i has no entry yet; an entry never drops back to 0.
    std::vector<int> tally(kinds.size(), 0);
    int maxTally = 1;
    chosen.reserve(static_cast<std::size_t>((filledCells + 2) / 3 * 3));
    for (int remaining = filledCells; remaining > 0; remaining -= 3) {
        const int drawn = random.Range(0, count);
        int used = drawn;
        if (tally[static_cast<std::size_t>(drawn)] == 0) {
            tally[static_cast<std::size_t>(drawn)] = 1;
        } else {
            // With three kinds and A drawn three times, the tallies go 1,0,0, then 1,1,2, then
            // 1,2,2, so the picks are A, C, B. The walk raises every 0 it meets to 1, even for a
            // kind it then passes over. When all tallies equal the maximum, the drawn kind itself
            // is used.
            for (int other = 0; other < count; ++other) {
                int& otherTally = tally[static_cast<std::size_t>(other)];
                if (other == used) {
                    continue;
                }
                if (otherTally == 0) {
                    otherTally = 1;
                    used = other;
                } else if (otherTally < maxTally) {
                    used = other;
                }
            }
            maxTally = std::max(maxTally, ++tally[static_cast<std::size_t>(used)]);
        }
        chosen.insert(chosen.end(), 3, kinds[static_cast<std::size_t>(used)]);
    }
    return chosen;
}

}  // namespace Varnex
