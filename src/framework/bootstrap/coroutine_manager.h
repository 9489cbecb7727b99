#pragma once

#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/engine/world.h"

namespace OrventFramework {

// The component the framework's routines run on; its object survives scene loads.
class GCoroutineMono final : public Engine::Component {
  protected:
    void Awake() override;
};

// The framework's routine runner: routines and delayed calls on one persistent object, and the
// queue that hands actions from any thread to the main thread.
class CoroutineManager final : public Engine::WorldService {
  public:
    static CoroutineManager& Instance();
    explicit CoroutineManager(Engine::World& world);

    GCoroutineMono& GetRunObject() const { return *_coroutineMono; }
    Engine::RoutineHandle StartCoroutine(Engine::Routine routine);
    // Does nothing for an empty handle or once the runner is gone.
    void Stop(const Engine::RoutineHandle& handle);
    // Runs `callback` once after `time` seconds of scaled game time.
    Engine::RoutineHandle Delay(float time, std::function<void()> callback);
    // Safe from any thread; the action runs on the main thread at the start of the next frame (or in
    // this frame, when queued while the queue drains).
    void ExecuteOnMainThread(std::function<void()> action);

  private:
    Engine::World* _world;
    Engine::Ref<GCoroutineMono> _coroutineMono;
};

}  // namespace OrventFramework
