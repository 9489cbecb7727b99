/*
 * Declares a per-world service that loads scenes by name, at once or through an operation handed
 * back to the caller, with Single as the mode when none is given.
 */
#pragma once

#include <string>
#include <string_view>

#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"

namespace OrventFramework {

// The framework's wrapper of the engine's scene service, by scene name.
class SceneManager final : public Engine::WorldService {
  public:
    static SceneManager& Instance();
    explicit SceneManager(Engine::World& world) : _world(&world) {}

    void LoadScene(std::string_view name, Engine::LoadSceneMode model = Engine::LoadSceneMode::Single);
    Engine::SceneManager::Operation LoadSceneAsync(
        std::string_view name, Engine::LoadSceneMode model = Engine::LoadSceneMode::Single);
    std::string GetCurSceneName() const;

  private:
    // Not owned; set from a reference in the constructor, so never null.
    Engine::World* _world;
};

}  // namespace OrventFramework
