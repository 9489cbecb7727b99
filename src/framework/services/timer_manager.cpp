/*
 * Creates timers as components on a host object and hands back references to them. Both entry
 * points go through Start, which falls back to the coroutine runner's object when the caller names
 * no host; the timers then advance through their own updates, not through this service.
 */
#include "framework/services/timer_manager.h"

#include <utility>

#include "framework/bootstrap/coroutine_manager.h"
#include "framework/utility/debug.h"
#include "platform/engine/game_object.h"

namespace OrventFramework {

TimerManager& TimerManager::Instance() {
    return Engine::World::Current().Service<TimerManager>();
}

TimerManager::TimerManager(Engine::World& world) : _world(&world) {
    Utility::Debug::LogFM("TimerManager.init");
}

Engine::Ref<TimerObject> TimerManager::Start(TimerObject::Callback callback, float duration,
                                             Engine::GameObject* runObject, std::any custom) {
    Engine::GameObject* host = runObject != nullptr ? runObject : RunnerObject();
    if (host == nullptr) {
        Utility::Debug::LogFM("TimerManager.Create.fail runObject not exit");
        return nullptr;
    }
    auto& timer = host->AddComponent<TimerObject>();
    // The data goes in before the timer is started, so it never runs without its callback and
    // duration.
    timer.SetData(std::move(callback), duration, std::move(custom));
    timer.StartTimer();
    return Engine::RefTo(timer);
}

Engine::Ref<TimerObject> TimerManager::ImmediateStart(TimerObject::Callback callback, float duration,
                                                      Engine::GameObject* runObject, std::any custom) {
    Engine::Ref<TimerObject> timer = Start(std::move(callback), duration, runObject, std::move(custom));
    if (timer) {
        // The callback runs inside this call, before the caller has received the reference, so it
        // must use the timer passed to it as its argument.
        timer->ImmediateStart();
    }
    return timer;
}

Engine::GameObject* TimerManager::RunnerObject() const {
    // Touching the runner creates it; its object can still have been destroyed since.
    CoroutineManager::Instance();
    const auto runners = _world->FindComponents<GCoroutineMono>(true);
    for (GCoroutineMono* runner : runners) {
        // Runners whose object is already destroyed are passed over, because a timer added there
        // would have no living host; if none is left, Start logs and returns null.
        if (!runner->GetGameObject().IsDestroyed()) {
            return &runner->GetGameObject();
        }
    }
    return nullptr;
}

}  // namespace OrventFramework
