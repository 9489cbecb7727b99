#pragma once

#include "platform/engine/multicast_event.h"
#include "platform/engine/process_state.h"

namespace OrventFramework {

// The frame and lifecycle callbacks of the persistent loader, for services that are not components.
struct FrameworkEvent final {
    FrameworkEvent() = delete;

    static inline Engine::MulticastEvent<> MonoUpdate;
    static inline Engine::MulticastEvent<> MonoFixedUpdate;
    static inline Engine::MulticastEvent<> MonoLateUpdate;
    // True when the application goes to the background.
    static inline Engine::MulticastEvent<bool> MonoApplicationPause;
    static inline Engine::MulticastEvent<> MonoApplicationQuit;

  private:
    // The events outlive every World: a handler still subscribed after a test is a leak.
    static inline const Engine::ProcessState::Registration registration =
        Engine::ProcessState::StaticEvents("FrameworkEvent", MonoUpdate, MonoFixedUpdate, MonoLateUpdate,
                                           MonoApplicationPause, MonoApplicationQuit);
};

}  // namespace OrventFramework
