#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace Engine {

// The engine's one random source. Every draw the game makes goes through it, so a test can seed it
// or script the exact values of the next draws to reproduce a deal.
class RandomSource final {
  public:
    explicit RandomSource(std::uint32_t seed = 20261223u);

    void Seed(std::uint32_t seed);

    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive], both ends included.
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1], both ends included.
    float Value() { return Range(0.0f, 1.0f); }

    // The next draws use these fractions in [0, 1] instead of the generator, one per draw, in order:
    // an integer draw gives min + floor(f * (max - min)) (clamped below max), a float draw min + f * (max -
    // min).
    void Script(const std::vector<double>& fractions);
    bool HasScriptedDraws() const { return !_scripted.empty(); }

    // The source that code without a world at hand draws from: the installed one, else a process fallback.
    static RandomSource& Global();
    // Installs (or, with null, removes) the source Global() returns; the world installs its own.
    static void InstallGlobal(RandomSource* source);

  private:
    double NextFraction(bool includeOne);

    std::mt19937 _generator;
    std::deque<double> _scripted;
};

}  // namespace Engine
