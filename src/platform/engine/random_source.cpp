/*
 * Turns a Mersenne Twister, or a queue of scripted fractions while one is waiting, into ranged
 * draws. Both Range overloads scale one fraction from NextFraction, which empties the queue before
 * touching the generator, so scripted draws leave the seeded sequence where it was.
 */
#include "platform/engine/random_source.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

RandomSource* installedGlobal = nullptr;

}  // namespace

RandomSource::RandomSource(std::uint32_t seed) : _generator(seed) {}

void RandomSource::Seed(std::uint32_t seed) {
    _generator.seed(seed);
    // Scripted draws still waiting are dropped, so the next draw comes from the new seed.
    _scripted.clear();
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened first, because the span of two ints can overflow an int.
    const double span = static_cast<double>(maxExclusive) - minInclusive;
    const auto offset = static_cast<long long>(std::floor(NextFraction(false) * span));
    // A scripted 1.0 in Range(0, 4) gives offset 4, which is cut to 3 here.
    return static_cast<int>(std::min<long long>(minInclusive + offset, maxExclusive - 1LL));
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
    return minInclusive + static_cast<float>(NextFraction(true)) * (maxInclusive - minInclusive);
}

void RandomSource::Script(const std::vector<double>& fractions) {
    _scripted.insert(_scripted.end(), fractions.begin(), fractions.end());
}

double RandomSource::NextFraction(bool includeOne) {
    if (!_scripted.empty()) {
        const double fraction = std::clamp(_scripted.front(), 0.0, 1.0);
        _scripted.pop_front();
        return fraction;
    }
    if (includeOne) {
        return static_cast<double>(_generator()) / static_cast<double>(std::mt19937::max());
    }
    return std::generate_canonical<double, 32>(_generator);
}

RandomSource& RandomSource::Global() {
    static RandomSource fallback;
    return installedGlobal != nullptr ? *installedGlobal : fallback;
}

void RandomSource::InstallGlobal(RandomSource* source) {
    // Only the pointer is kept, so the source must stay alive until it is replaced or removed.
    installedGlobal = source;
}

}  // namespace Engine
