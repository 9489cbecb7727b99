#include "platform/engine/physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/engine/box_collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace Engine {
namespace {

bool InMask(int layerMask, int layer) {
    return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u) != 0;
}

}  // namespace

Physics::~Physics() {
    _life->alive = false;
    for (BoxCollider* collider : _colliders) {
        collider->_physics = nullptr;
    }
}

void Physics::Register(BoxCollider& collider) {
    if (collider._physics == this) {
        return;
    }
    collider._physics = this;
    collider._physicsLife = _life;
    collider._slot = _colliders.size();
    _colliders.push_back(&collider);
    _cacheValid = false;
}

void Physics::Unregister(BoxCollider& collider) {
    // Swap-remove keeps leaving O(1) when a level's worth of tiles is returned at once.
    BoxCollider* last = _colliders.back();
    _colliders[collider._slot] = last;
    last->_slot = collider._slot;
    _colliders.pop_back();
    _cacheValid = false;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) {
    if (!_cacheValid || _cacheFrame != _world.Time().frameCount) {
        Rebuild();
    }
    const Placement* nearest = nullptr;
    float nearestDistance = maxDistance;
    Vector3 nearestNormal{0.0f};
    for (const Placement& box : _placements) {
        const GameObject& object = box.collider->GetGameObject();
        if (!InMask(layerMask, object.Layer())) {
            continue;
        }
        float distance = 0.0f;
        Vector3 normal;
        if (Intersect(box, ray, nearestDistance, distance, normal)) {
            nearest = &box;
            nearestDistance = distance;
            nearestNormal = normal;
        }
    }
    if (nearest == nullptr) {
        return false;
    }
    hit.collider = nearest->collider;
    hit.distance = nearestDistance;
    hit.point = ray.origin + ray.direction * nearestDistance;
    // Normals map with the inverse transpose of local-to-world, which is worldToLocal transposed.
    hit.normal = glm::normalize(glm::transpose(nearest->worldToLocal) * nearestNormal);
    return true;
}

void Physics::Rebuild() {
    _placements.clear();
    _placements.reserve(_colliders.size());
    for (BoxCollider* collider : _colliders) {
        const Matrix4 worldToLocal = glm::inverse(collider->GetTransform().LocalToWorldMatrix());
        Placement placement;
        placement.worldToLocal = glm::mat3(worldToLocal);
        placement.offset = Vector3(worldToLocal[3]) - collider->Center();
        placement.halfSize = glm::abs(collider->Size()) * 0.5f;
        placement.collider = collider;
        _placements.push_back(placement);
    }
    _cacheFrame = _world.Time().frameCount;
    _cacheValid = true;
}

bool Physics::Intersect(const Placement& box, const Ray& ray, float maxDistance, float& distance,
                        Vector3& localNormal) {
    // The ray mapped into box space keeps its parameter: a local point at t is the world point at t,
    // so the slab distances are world distances along the (normalised) world direction.
    const Vector3 origin = box.worldToLocal * ray.origin + box.offset;
    const Vector3 direction = box.worldToLocal * ray.direction;
    float near = 0.0f;
    float far = maxDistance;
    int enteredAxis = -1;
    float enteredSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float h = box.halfSize[axis];
        const float o = origin[axis];
        const float d = direction[axis];
        if (std::abs(d) < 1e-12f) {
            if (o < -h || o > h) {
                return false;
            }
            continue;
        }
        const float inverse = 1.0f / d;
        float t0 = (-h - o) * inverse;
        float t1 = (h - o) * inverse;
        float sign = -1.0f;
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1.0f;
        }
        if (t0 > near || (enteredAxis < 0 && t0 == near)) {
            near = t0;
            enteredAxis = axis;
            enteredSign = sign;
        }
        far = std::min(far, t1);
        if (near > far) {
            return false;
        }
    }
    // No entering face ahead of the origin: the ray starts inside the box (or behind it).
    if (enteredAxis < 0 || near < 0.0f) {
        return false;
    }
    distance = near;
    localNormal = Vector3(0.0f);
    localNormal[enteredAxis] = enteredSign;
    return true;
}

}  // namespace Engine
