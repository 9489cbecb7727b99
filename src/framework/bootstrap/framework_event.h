#pragma once

#include "platform/engine/multicast_event.h"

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
};

}  // namespace OrventFramework
