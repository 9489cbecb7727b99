#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace Engine {

// Actions handed to the main thread from any thread. The world drains the queue once per frame,
// at the start of Tick; an action posted while the queue drains runs in the same frame.
class MainThreadQueue final {
  public:
    void Post(std::function<void()> action);
    // Runs every queued action on the calling thread, outside the lock.
    void Drain();

  private:
    std::mutex _mutex;
    std::deque<std::function<void()>> _actions;
};

}  // namespace Engine
