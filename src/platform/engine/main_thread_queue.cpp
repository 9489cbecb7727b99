/*
 * Runs actions posted from any thread in the order they were posted, on the thread that calls
 * Drain.
 */
#include "platform/engine/main_thread_queue.h"

#include <utility>

namespace Engine {

void MainThreadQueue::Post(std::function<void()> action) {
    if (!action) {
        return;
    }
    std::lock_guard lock(_mutex);
    _actions.push_back(std::move(action));
}

void MainThreadQueue::Drain() {
    while (true) {
        std::function<void()> action;
        {
            std::lock_guard lock(_mutex);
            if (_actions.empty()) {
                return;
            }
            action = std::move(_actions.front());
            _actions.pop_front();
        }
        // The lock is released by now, so an action may call Post without deadlocking.
        action();
    }
}

}  // namespace Engine
