/*
 * Ties a box to the world's physics and to its object's transform, so that a new centre, size or
 * transform marks the box's slot as moved. OnEnable registers and starts watching; Leave undoes
 * both for OnDisable and the destructor, and clears its state so that running twice does no harm.
 */
#include "platform/engine/box_collider.h"

#include "platform/engine/physics.h"
#include "platform/engine/world.h"

namespace Engine {

BoxCollider::~BoxCollider() {
    Leave();
}

void BoxCollider::SetCenter(const Vector3& center) {
    _center = center;
    Moved();
}

void BoxCollider::SetSize(const Vector3& size) {
    _size = size;
    Moved();
}

void BoxCollider::OnEnable() {
    GetWorld().Service<Physics>().Register(*this);
    if (!_watching) {
        GetTransform().AddWatcher(*this);
        _watching = true;
    }
}

void BoxCollider::OnTransformChanged() {
    Moved();
}

void BoxCollider::Moved() {
    // An unregistered box has no slot to mark.
    if (_physics != nullptr) {
        _physics->NoteMoved(_slot);
    }
}

void BoxCollider::OnDisable() {
    Leave();
}

void BoxCollider::Leave() {
    // The world may have taken its physics down before its objects.
    if (_physics != nullptr && !_physicsLife.expired()) {
        _physics->Unregister(*this);
    }
    _physics = nullptr;
    if (_watching) {
        GetTransform().RemoveWatcher(*this);
        _watching = false;
    }
}

}  // namespace Engine
