/*
 * Sets up the framework from a persistent object and passes each engine callback on as the
 * matching FrameworkEvent. FindOrCreate looks the loader up by object name, so repeated calls
 * share one loader as long as that object can be found.
 */
#include "framework/bootstrap/game_loader.h"

#include "framework/bootstrap/framework_event.h"
#include "framework/bootstrap/gi.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace OrventFramework {

GameLoader& GameLoader::FindOrCreate(Engine::World& world) {
    if (Engine::GameObject* existing = world.Find(ObjectName)) {
        // An object with the right name but no loader component is not reused; a new object is
        // created instead.
        if (auto* loader = existing->GetComponent<GameLoader>()) {
            return *loader;
        }
    }
    return world.CreateObject(ObjectName).AddComponent<GameLoader>();
}

void GameLoader::Awake() {
    // The flag belongs to this component and is set after both calls, so a repeated Awake on it
    // skips them.
    if (!_isInit) {
        GI::Initialise();
        GI::Init();
        _isInit = true;
    }
    GetGameObject().DontDestroyOnLoad();
}

void GameLoader::Update() {
    FrameworkEvent::MonoUpdate.Raise();
}

void GameLoader::FixedUpdate() {
    FrameworkEvent::MonoFixedUpdate.Raise();
}

void GameLoader::LateUpdate() {
    FrameworkEvent::MonoLateUpdate.Raise();
}

void GameLoader::OnApplicationPause(bool paused) {
    FrameworkEvent::MonoApplicationPause.Raise(paused);
}

void GameLoader::OnApplicationQuit() {
    FrameworkEvent::MonoApplicationQuit.Raise();
}

}  // namespace OrventFramework
