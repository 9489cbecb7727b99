/*
 * Switches scenes by running registered builder functions on the world. The load methods only
 * queue a request; RunStructuralPoint advances the request at the front and activates it once it
 * is loaded and allowed. Requests behind it wait, so a load whose activation is held back also
 * holds up the later ones, synchronous loads included.
 */
#include "platform/engine/scene_manager.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace Engine {
namespace {

// Loading is spread over three frames so callers see progress before the scene is held back.
constexpr float loadStepPerFrame = 0.3f;
constexpr float loadedProgress = 0.9f;

}  // namespace

void SceneManager::Register(int index, std::string name, Builder builder) {
    _scenes[index] = Scene{std::move(name), std::move(builder)};
}

int SceneManager::IndexOf(std::string_view name) const {
    // The map is ordered by index, so if two scenes share a name, the lowest index is found.
    const auto found = std::find_if(_scenes.begin(), _scenes.end(),
                                    [&](const auto& entry) { return entry.second.name == name; });
    return found == _scenes.end() ? -1 : found->first;
}

void SceneManager::LoadScene(int index, LoadSceneMode mode) {
    Enqueue(index, mode, true);
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    Enqueue(IndexOf(name), mode, true);
}

SceneManager::Operation SceneManager::LoadSceneAsync(int index, LoadSceneMode mode) {
    return Enqueue(index, mode, false);
}

SceneManager::Operation SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    return Enqueue(IndexOf(name), mode, false);
}

std::string SceneManager::ActiveSceneName() const {
    const auto found = _scenes.find(_activeIndex);
    return found == _scenes.end() ? std::string() : found->second.name;
}

SceneManager::Operation SceneManager::Enqueue(int index, LoadSceneMode mode, bool immediate) {
    auto operation = std::make_shared<AsyncOperation>();
    if (!IsRegistered(index)) {
        assert(false && "scene index is not registered");
        Log::Error("SceneManager: no scene registered at index " + std::to_string(index));
        operation->_done = true;
        return operation;
    }
    _loads.push_back(Load{index, mode, operation, immediate});
    return operation;
}

bool SceneManager::RunStructuralPoint() {
    // Loads run one after the other, like the engine's background loading queue.
    if (_loads.empty()) {
        return false;
    }
    const Load& load = _loads.front();
    AsyncOperation& operation = *load.operation;
    if (load.immediate) {
        operation._progress = loadedProgress;
    } else if (operation._progress < loadedProgress) {
        // The steps give 0.3, 0.6 and 0.9, where the minimum absorbs float rounding. The third
        // call does not return early, so it can activate the scene in the same frame.
        operation._progress = std::min(loadedProgress, operation._progress + loadStepPerFrame);
        if (operation._progress < loadedProgress) {
            return false;
        }
    }
    if (!operation._allowActivation) {
        return false;
    }
    // Copied because load refers to the queue's front element, which the pop destroys. Popping
    // before activation also lets the builder or a callback queue further loads.
    const Load activating = load;
    _loads.pop_front();
    Activate(activating);
    return true;
}

void SceneManager::Activate(const Load& load) {
    // The old objects go before the new builder runs, so it starts with only the survivors. An
    // additive load skips this step.
    if (load.mode == LoadSceneMode::Single) {
        for (GameObject* root : _world->RootObjects()) {
            if (!root->SurvivesSceneLoad()) {
                _world->DestroyNow(*root);
            }
        }
        _world->ForgetDestroyedObjects();
    }
    // Set before the builder runs, so code called from it already sees the new index. The
    // operation is marked done only afterwards, and before the event, so listeners find the load
    // complete.
    _activeIndex = load.index;
    _scenes.at(load.index).builder(*_world);
    load.operation->_progress = 1.0f;
    load.operation->_done = true;
    _activated.Raise(load.index);
}

}  // namespace Engine
