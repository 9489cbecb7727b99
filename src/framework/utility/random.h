#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace OrventFramework::Utility {

// The framework's shared random source, with weighted choice, index sampling and shuffling. Main
// thread only; no caller relies on reproducing a sequence from a seed.
class Random final {
  public:
    static void SetSeed(std::uint32_t seed);

    // In [0, 2147483647).
    static int GetRandom();
    // In [0, maxValue).
    static int GetRandom(int maxValue);
    // In [minValue, maxValue); minValue when the range is empty.
    static int GetRandom(int minValue, int maxValue);
    // In [0, 1).
    static double GetRandomDouble();

    // An index drawn with chance in proportion to its weight; `sum` -1 means the weights' total.
    // -1, with a warning, when the draw lands in no weight's interval.
    static int GetWeight(const std::vector<int>& weights, int sum = -1);

    // True with `probability` percent.
    static bool PassedProbability(int probability);
    // True when a float drawn from [0, 100] (both ends) by the engine's global source is below `probability`.
    static bool PassedProbability(float probability);

    // `count` distinct indices into `list` in the order drawn; empty, with a warning, when `count`
    // exceeds the list's length.
    template <typename List>
    static std::vector<int> GetRadoms(const List& list, int count) {
        return DrawIndices(std::size(list), count);
    }

    // As many random transpositions as the list has elements.
    template <typename T>
    static void DisorderList(std::vector<T>& list) {
        const int count = static_cast<int>(list.size());
        for (int step = 0; step < count; ++step) {
            const int a = GetRandom(0, count);
            const int b = GetRandom(0, count);
            std::swap(list[static_cast<std::size_t>(a)], list[static_cast<std::size_t>(b)]);
        }
    }

  private:
    static std::vector<int> DrawIndices(std::size_t length, int count);
};

}  // namespace OrventFramework::Utility
