#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/engine/world.h"

namespace TestSupport {

// Frames of game time, each with a short real pause so that answers from a server on another
// thread can arrive, until `condition` holds or `seconds` of game time have passed; answers
// whether it held.
inline bool AdvanceUntil(Engine::World& world, const std::function<bool()>& condition,
                         float seconds = 10.0f) {
    for (float time = 0.0f; time < seconds; time += 1.0f / 60.0f) {
        if (condition()) {
            return true;
        }
        world.Tick(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return condition();
}

}  // namespace TestSupport
