/*
 * Summarises the recorded samples on demand, and reads the process's peak memory from Linux's
 * /proc.
 */
#include "platform/desktop/frame_statistics.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>
#include <string>

namespace Desktop {

double FrameStatistics::Mean() const {
    return _samples.empty() ? 0.0
                            : std::accumulate(_samples.begin(), _samples.end(), 0.0) /
                                  static_cast<double>(_samples.size());
}

double FrameStatistics::Percentile(double fraction) const {
    if (_samples.empty()) {
        return 0.0;
    }
    // Sorts a copy, so the method stays const and the samples keep their order of arrival.
    std::vector<double> sorted = _samples;
    std::sort(sorted.begin(), sorted.end());
    // With 10 samples, 0.95 gives ceil(9.5) = 10, the largest. A fraction of 0 gives rank 0, which
    // is raised to 1 so that the index below cannot wrap.
    const auto rank = static_cast<std::size_t>(std::ceil(std::clamp(fraction, 0.0, 1.0) * sorted.size()));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

double PeakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            // The kernel reports kB, hence the division; stod skips the leading blanks and stops
            // before the unit.
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0.0;
}

}  // namespace Desktop
