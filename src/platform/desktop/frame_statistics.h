#pragma once

#include <vector>

namespace Desktop {

// Wall times of frames, in milliseconds, summarised the way the frame benchmark reports them.
class FrameStatistics final {
  public:
    void Add(double milliseconds) { _samples.push_back(milliseconds); }
    int Count() const { return static_cast<int>(_samples.size()); }
    // 0 with no samples.
    double Mean() const;
    // The smallest sample that at least `fraction` of the samples do not exceed (nearest rank);
    // 0 with no samples.
    double Percentile(double fraction) const;

  private:
    std::vector<double> _samples;
};

// The process's peak resident memory in megabytes, or 0 where the system does not say.
double PeakResidentMegabytes();

}  // namespace Desktop
