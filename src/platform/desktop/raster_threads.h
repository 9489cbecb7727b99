#pragma once

#include <optional>

namespace Desktop {

// How many worker threads a software GL driver should rasterise with on `cores` cores, or none
// where its own choice (one a core) is best. It splits every frame among its workers and the frame
// waits for the last; on a few cores, a worker that loses its core for a time slice to any other
// thread doubles the frame (a third of a fade's frames on two cores). With two workers a core the
// others take over the stalled one's share.
std::optional<int> RasterThreadsFor(int cores);

// Sets that count for the driver from the cores this process may run on, unless the environment
// already names one. It changes the environment, so it runs before any other thread starts.
void ChooseRasterThreads();

}  // namespace Desktop
