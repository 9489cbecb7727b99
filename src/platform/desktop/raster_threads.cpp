#include "platform/desktop/raster_threads.h"

#include <sched.h>

#include <cstdlib>
#include <string>

namespace Desktop {
namespace {

constexpr const char* kThreadsVariable = "LP_NUM_THREADS";
// Past this many cores one stalled worker is a small share of a frame.
constexpr int kMostCoresToDouble = 4;

}  // namespace

std::optional<int> RasterThreadsFor(int cores) {
    if (cores < 1 || cores > kMostCoresToDouble) {
        return std::nullopt;
    }
    return cores * 2;
}

void ChooseRasterThreads() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (std::getenv(kThreadsVariable) != nullptr || sched_getaffinity(0, sizeof(allowed), &allowed) != 0) {
        return;
    }
    if (const std::optional<int> threads = RasterThreadsFor(CPU_COUNT(&allowed))) {
        setenv(kThreadsVariable, std::to_string(*threads).c_str(), 0);
    }
}

}  // namespace Desktop
