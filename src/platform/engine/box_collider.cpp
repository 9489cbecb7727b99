#include "platform/engine/box_collider.h"

#include "platform/engine/physics.h"
#include "platform/engine/world.h"

namespace Engine {

BoxCollider::~BoxCollider() {
    Leave();
}

void BoxCollider::SetCenter(const Vector3& center) {
    _center = center;
    if (_physics != nullptr) {
        _physics->SyncTransforms();
    }
}

void BoxCollider::SetSize(const Vector3& size) {
    _size = size;
    if (_physics != nullptr) {
        _physics->SyncTransforms();
    }
}

void BoxCollider::OnEnable() {
    GetWorld().Service<Physics>().Register(*this);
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
}

}  // namespace Engine
