#pragma once

#include <any>

#include "framework/services/timer_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"

namespace OrventFramework {

// Creates repeating timers on a host object (the routine runner's object when none is given), so a
// timer lives and dies with what it serves.
class TimerManager final : public Engine::WorldService {
  public:
    static TimerManager& Instance();
    explicit TimerManager(Engine::World& world);

    // A running timer whose first trigger is `duration` seconds away; null when there is no host.
    Engine::Ref<TimerObject> Start(TimerObject::Callback callback, float duration,
                                   Engine::GameObject* runObject = nullptr, std::any custom = {});
    // The same, triggering once at once.
    Engine::Ref<TimerObject> ImmediateStart(TimerObject::Callback callback, float duration,
                                            Engine::GameObject* runObject = nullptr, std::any custom = {});

  private:
    Engine::GameObject* RunnerObject() const;

    Engine::World* _world;
};

}  // namespace OrventFramework
