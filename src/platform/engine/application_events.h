#pragma once

#include <functional>

#include "platform/engine/multicast_event.h"

namespace Engine {

// The application's pause, resume and quit, for services that are not components.
class ApplicationEvents final {
  public:
    // Called with true when the application goes to the background, false when it comes back.
    [[nodiscard]] Subscription OnPause(std::function<void(bool)> callback) {
        return _pause.Subscribe(std::move(callback));
    }
    [[nodiscard]] Subscription OnQuit(std::function<void()> callback) {
        return _quit.Subscribe(std::move(callback));
    }

    void RaisePause(bool paused) { _pause.Raise(paused); }
    void RaiseQuit() { _quit.Raise(); }

  private:
    MulticastEvent<bool> _pause;
    MulticastEvent<> _quit;
};

}  // namespace Engine
