/*
 * Forwards scene loading and the active scene's name to the engine's scene service of the world
 * this object was built for.
 */
#include "framework/bootstrap/scene_manager.h"

namespace OrventFramework {

// The instance belongs to the current world, so a reference should not be kept across a change of
// world.
SceneManager& SceneManager::Instance() {
    return Engine::World::Current().Service<SceneManager>();
}

void SceneManager::LoadScene(std::string_view name, Engine::LoadSceneMode model) {
    _world->Scenes().LoadScene(name, model);
}

Engine::SceneManager::Operation SceneManager::LoadSceneAsync(std::string_view name,
                                                             Engine::LoadSceneMode model) {
    return _world->Scenes().LoadSceneAsync(name, model);
}

std::string SceneManager::GetCurSceneName() const {
    return _world->Scenes().ActiveSceneName();
}

}  // namespace OrventFramework
