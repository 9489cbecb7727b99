/*
 * Turns changes of a component's own flag and its object's active state into lifecycle callbacks.
 * Activate, SetEnabled and TearDown all go through RefreshEnabledCallback, which compares the
 * wanted state with the last one sent and so never repeats a callback. The world is reached
 * through the owning object, which must be set before these calls.
 */
#include "platform/engine/component.h"

#include <cassert>
#include <typeinfo>

#include "platform/engine/game_object.h"
#include "platform/engine/routine_runner.h"
#include "platform/engine/world.h"

namespace Engine {

Component::~Component() {
    _life->alive = false;
}

Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}

World& Component::GetWorld() const {
    return _gameObject->GetWorld();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    GetWorld().NoteHierarchyChange();
    RefreshEnabledCallback();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _gameObject->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    assert(_life->alive && "routine started on a destroyed component");
    return GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    if (_routineCount > 0) {
        GetWorld().Routines().StopAll(*this);
    }
}

// The typeid names the object's most derived class, so the hook is given up for that whole class,
// not for this one component.
void Component::Update() {
    GetWorld().ForgoFrameHook(typeid(*this), FrameHook::Update);
}

void Component::FixedUpdate() {
    GetWorld().ForgoFrameHook(typeid(*this), FrameHook::FixedUpdate);
}

void Component::LateUpdate() {
    GetWorld().ForgoFrameHook(typeid(*this), FrameHook::LateUpdate);
}

void Component::Activate() {
    if (!_awoken) {
        _awoken = true;
        Awake();
    }
    RefreshEnabledCallback();
}

void Component::RefreshEnabledCallback() {
    const bool shouldHave = IsActiveAndEnabled() && !_tornDown;
    if (shouldHave == _enabledCallbackSent) {
        return;
    }
    // Recorded before the callback runs, so a SetEnabled call made inside OnEnable or OnDisable is
    // compared with the new state.
    _enabledCallbackSent = shouldHave;
    if (shouldHave) {
        OnEnable();
        if (!_started) {
            GetWorld().QueueStart(*this);
        }
    } else {
        OnDisable();
    }
}

void Component::TearDown() {
    if (_tornDown) {
        return;
    }
    // Set first, so that the refresh below sends a pending OnDisable even while the object is
    // still active, and OnDisable comes before OnDestroy.
    _tornDown = true;
    RefreshEnabledCallback();
    StopAllRoutines();
    if (_awoken) {
        OnDestroy();
    }
}

}  // namespace Engine
