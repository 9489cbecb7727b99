#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/multicast_event.h"

namespace Engine {

class World;

enum class LoadSceneMode {
    // The old scene's objects go, except those marked to survive scene loads.
    Single,
    // The new scene's objects join the ones already there.
    Additive,
};

// The progress of one scene load. Progress goes from 0 to 0.9 while the scene loads, stays at 0.9
// while activation is held back, and is 1 once the scene was activated.
class AsyncOperation final {
  public:
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    bool AllowSceneActivation() const { return _allowActivation; }
    void SetAllowSceneActivation(bool allow) { _allowActivation = allow; }

  private:
    friend class SceneManager;
    float _progress = 0.0f;
    bool _allowActivation = true;
    bool _done = false;
};

// Scenes are builder functions registered by index and name. Loading takes a few frames; the new
// scene is activated at the frame's structural point, once loaded and allowed.
class SceneManager final {
  public:
    using Builder = std::function<void(World&)>;
    using Operation = std::shared_ptr<AsyncOperation>;

    explicit SceneManager(World& world) : _world(&world) {}

    void Register(int index, std::string name, Builder builder);
    bool IsRegistered(int index) const { return _scenes.contains(index); }
    // The index registered under this name, or -1.
    int IndexOf(std::string_view name) const;

    // Activates the scene at this frame's structural point.
    void LoadScene(int index, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // An unknown scene fails an assertion; without assertions it logs an error and gives an operation
    // that is done at once without switching.
    Operation LoadSceneAsync(int index, LoadSceneMode mode = LoadSceneMode::Single);
    Operation LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);

    // -1 until a scene was activated.
    int ActiveSceneIndex() const { return _activeIndex; }
    std::string ActiveSceneName() const;
    // Called with the scene's index after its builder ran.
    [[nodiscard]] Subscription OnSceneActivated(std::function<void(int)> callback) {
        return _activated.Subscribe(std::move(callback));
    }

    // The world's structural point: advances the loads and activates a scene that is ready. True
    // when a scene was activated.
    bool RunStructuralPoint();

  private:
    struct Scene {
        std::string name;
        Builder builder;
    };
    struct Load {
        int index;
        LoadSceneMode mode;
        Operation operation;
        // Synchronous loads are ready at the first structural point.
        bool immediate;
    };

    Operation Enqueue(int index, LoadSceneMode mode, bool immediate);
    void Activate(const Load& load);

    World* _world;
    std::map<int, Scene> _scenes;
    std::deque<Load> _loads;
    MulticastEvent<int> _activated;
    int _activeIndex = -1;
};

}  // namespace Engine
