/*
 * Draws integers, doubles, weighted indices and index samples from one shared 64-bit Mersenne
 * Twister. The generator seeds itself from the clock on first use unless SetSeed came before, and
 * the integer helpers all go through the two-bound GetRandom. The float probability check draws
 * from the engine's source instead, which SetSeed does not touch.
 */
#include "framework/utility/random.h"

#include <chrono>
#include <limits>
#include <numeric>
#include <optional>
#include <random>

#include "framework/utility/debug.h"
#include "platform/engine/random_source.h"

namespace OrventFramework::Utility {
namespace {

std::optional<std::mt19937_64>& SharedGenerator() {
    static std::optional<std::mt19937_64> generator;
    return generator;
}

std::mt19937_64& Generator() {
    auto& generator = SharedGenerator();
    if (!generator) {
        const auto ticks = std::chrono::steady_clock::now().time_since_epoch();
        generator.emplace(
            static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(ticks).count()));
    }
    return *generator;
}

}  // namespace

void Random::SetSeed(std::uint32_t seed) {
    SharedGenerator().emplace(seed);
}

int Random::GetRandom() {
    return GetRandom(0, std::numeric_limits<int>::max());
}

int Random::GetRandom(int maxValue) {
    return GetRandom(0, maxValue);
}

int Random::GetRandom(int minValue, int maxValue) {
    if (maxValue <= minValue) {
        return minValue;
    }
    // The distribution includes both ends, hence the - 1; the early return above guarantees that
    // the lower bound does not exceed it.
    return std::uniform_int_distribution<int>(minValue, maxValue - 1)(Generator());
}

double Random::GetRandomDouble() {
    // The top 53 bits give every double of [0, 1) on an even grid and can never round up to 1.
    return static_cast<double>(Generator()() >> 11) * 0x1.0p-53;
}

int Random::GetWeight(const std::vector<int>& weights, int sum) {
    if (sum == -1) {
        sum = std::accumulate(weights.begin(), weights.end(), 0);
    }
    // Weights {2, 3, 5} split [0, 10) into [0, 2), [2, 5) and [5, 10), so a draw of 4 returns
    // index 1. A weight of 0 has an empty interval and is never chosen.
    const int drawn = GetRandom(0, sum);
    int lower = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (drawn >= lower && drawn < lower + weights[i]) {
            return static_cast<int>(i);
        }
        lower += weights[i];
    }
    Debug::LogWarning("There was an error calculating the weight");
    return -1;
}

bool Random::PassedProbability(int probability) {
    // The draw is 0 to 99, so 100 always passes and 0 never does.
    return GetRandom(0, 100) < probability;
}

bool Random::PassedProbability(float probability) {
    return Engine::RandomSource::Global().Range(0.0f, 100.0f) < probability;
}

std::vector<int> Random::DrawIndices(std::size_t length, int count) {
    // The sign is tested before the cast, which would turn a negative count into a huge one; zero
    // or less yields an empty list without a warning.
    if (count > 0 && static_cast<std::size_t>(count) > length) {
        Debug::LogWarning("get error count > list.Length");
        return {};
    }
    std::vector<int> candidates(length);
    std::iota(candidates.begin(), candidates.end(), 0);
    std::vector<int> drawn;
    for (int i = 0; i < count; ++i) {
        const auto pick = static_cast<std::size_t>(GetRandom(0, static_cast<int>(candidates.size())));
        drawn.push_back(candidates[pick]);
        // Removing the picked entry is what keeps the indices distinct.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return drawn;
}

}  // namespace OrventFramework::Utility
