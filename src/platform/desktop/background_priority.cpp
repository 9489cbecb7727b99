/*
 * Raises the calling thread's niceness to 10.
 */
#include "platform/desktop/background_priority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace Desktop {
namespace {

constexpr int kBackgroundNiceness = 10;

}  // namespace

void LowerThisThreadsPriority() {
    // On Linux, PRIO_PROCESS with a thread id affects that thread alone.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kBackgroundNiceness);
}

}  // namespace Desktop
