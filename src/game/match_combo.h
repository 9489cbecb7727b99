#pragma once

namespace Varnex {

// Consecutive matches made close together: each match inside the window of the one before it adds
// one to the run, a slower one starts it again. The merge sound rises a step with every match of
// the run, up to a ceiling, so a quick streak is heard climbing.
class MatchCombo final {
  public:
    static constexpr float WindowSeconds = 3.0f;
    static constexpr float PitchStep = 0.08f;
    static constexpr float MaxPitch = 1.6f;

    // A match at `gameSeconds` (the world's clock); returns the run's length with it.
    int Register(double gameSeconds);

    int Length() const { return _length; }
    // The merge sound's pitch for the latest match: 1 for the first of a run.
    float Pitch() const;

  private:
    int _length = 0;
    double _lastSeconds = 0.0;
};

}  // namespace Varnex
