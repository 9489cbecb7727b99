#pragma once

#include <memory>

#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace Engine {

class GameObject;
class Transform;
class World;

// The hooks the world calls every frame (Update, LateUpdate) or on every fixed step.
enum class FrameHook { FixedUpdate, Update, LateUpdate };

// Behaviour attached to a game object. The world calls the lifecycle hooks in this order:
// Awake once when the object is first active, OnEnable/OnDisable as the component becomes
// active-and-enabled or stops being so, Start once before its first Update, then every frame
// Update, routines, LateUpdate; FixedUpdate on every 0.02 s fixed step; OnDestroy last (only for
// components that were awoken).
class Component {
  public:
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Runs the routine up to its first wait at once; it then resumes in the frame's routine phase
    // until it ends, is stopped, or this component's object is deactivated or destroyed. Refused
    // (with a log line and an empty handle) while the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    // Shared with every Ref to this component; dead once the component or its object is destroyed.
    std::weak_ptr<LifeToken> Life() const { return _life; }

  protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A class that leaves one of these as it is here is no longer visited for it once this
    // default has run, so an override must not call it.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

  private:
    friend class GameObject;
    friend class World;
    friend class RoutineRunner;

    // Called when the object becomes active in the hierarchy.
    void Activate();
    // Sends OnEnable or OnDisable when active-and-enabled changed since the last one sent.
    void RefreshEnabledCallback();
    // Runs OnDisable and OnDestroy; the world kills the life token afterwards.
    void TearDown();

    GameObject* _gameObject = nullptr;
    std::shared_ptr<LifeToken> _life = std::make_shared<LifeToken>();
    int _routineCount = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _enabledCallbackSent = false;
    bool _destroyPending = false;
    bool _tornDown = false;
};

}  // namespace Engine
