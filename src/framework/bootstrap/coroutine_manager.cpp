/*
 * Runs the framework's routines on a component that the constructor creates on its own persistent
 * object. Delay wraps a callback in a routine and passes it to StartCoroutine, which returns an
 * empty handle once that component is gone. ExecuteOnMainThread does not use the component and
 * posts straight to the world's queue.
 */
#include "framework/bootstrap/coroutine_manager.h"

#include "framework/utility/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/main_thread_queue.h"

namespace OrventFramework {
namespace {

// Both parameters are taken by value so that the coroutine keeps its own copies across the wait; a
// reference could dangle once Delay has returned.
Engine::Routine DelayRoutine(float time, std::function<void()> callback) {
    co_await Engine::WaitSeconds(time);
    if (callback) {
        callback();
    }
}

}  // namespace

void GCoroutineMono::Awake() {
    GetGameObject().DontDestroyOnLoad();
}

CoroutineManager& CoroutineManager::Instance() {
    return Engine::World::Current().Service<CoroutineManager>();
}

CoroutineManager::CoroutineManager(Engine::World& world) : _world(&world) {
    _coroutineMono = Engine::RefTo(world.CreateObject("GCoroutineMono").AddComponent<GCoroutineMono>());
    Utility::Debug::LogFM("CoroutineManager init");
}

Engine::RoutineHandle CoroutineManager::StartCoroutine(Engine::Routine routine) {
    if (!_coroutineMono) {
        return {};
    }
    return _coroutineMono->StartRoutine(std::move(routine));
}

void CoroutineManager::Stop(const Engine::RoutineHandle& handle) {
    if (_coroutineMono) {
        handle.Stop();
    }
}

Engine::RoutineHandle CoroutineManager::Delay(float time, std::function<void()> callback) {
    return StartCoroutine(DelayRoutine(time, std::move(callback)));
}

void CoroutineManager::ExecuteOnMainThread(std::function<void()> action) {
    _world->MainThread().Post(std::move(action));
}

}  // namespace OrventFramework
