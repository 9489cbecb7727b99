/*
 * Keeps one placement per registered box collider and answers ray casts against them through a
 * tree of bounds. Registering or moving a collider only marks and lists its slot; the matrices and
 * tree leaves are recomputed later, by the next cast or when the list grows too long. The tree
 * proposes boxes along the ray and Intersect tests each exactly in box space. A collider's _slot,
 * its index in _placements and its leaf's payload must agree, which Unregister restores after
 * moving an entry.
 */
#include "platform/engine/physics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/box_collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace Engine {
namespace {

bool InMask(int layerMask, int layer) {
    // Shifting by a negative amount or by 32 and more is undefined, so the range is checked first;
    // the unsigned cast keeps layer 31 clear of the sign bit.
    return layer >= 0 && layer < 32 && ((static_cast<std::uint32_t>(layerMask) >> layer) & 1u) != 0;
}

}  // namespace

Physics::~Physics() {
    _life->alive = false;
    for (const Placement& placement : _placements) {
        placement.collider->_physics = nullptr;
    }
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit) {
    // Has to run before the walk, which relies on current leaf bounds and keeps pointers into
    // _placements.
    PlaceMoved();
    const Placement* nearest = nullptr;
    Vector3 nearestNormal{0.0f};
    float nearestDistance = maxDistance;
    _tree.Raycast(ray, maxDistance, [&](std::uint32_t slot, float& limit) {
        const Placement& box = _placements[slot];
        float distance = 0.0f;
        Vector3 normal;
        if (InMask(layerMask, box.collider->GetGameObject().Layer()) &&
            Intersect(box, ray, limit, distance, normal)) {
            nearest = &box;
            nearestNormal = normal;
            nearestDistance = distance;
            // Lowering the limit makes the last accepted box the nearest: after a hit at 5 in a
            // cast of 20, a box entered at 8 is rejected.
            limit = distance;
        }
    });
    // A miss leaves hit as the caller passed it.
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

void Physics::Register(BoxCollider& collider) {
    if (collider._physics == this) {
        return;
    }
    collider._physics = this;
    collider._physicsLife = _life;
    collider._slot = _placements.size();
    _placements.emplace_back().collider = &collider;
    // A new placement starts out marked moved, which NoteMoved would take as already listed, so
    // the slot is listed directly.
    ListMoved(collider._slot);
}

void Physics::Unregister(BoxCollider& collider) {
    // Swap-remove keeps leaving O(log n) when a level's worth of tiles is returned at once.
    const std::size_t slot = collider._slot;
    if (_placements[slot].leaf != AabbTree::kNone) {
        _tree.Remove(_placements[slot].leaf);
    }
    // When slot 1 of 5 leaves, the placement in slot 4 takes its place, and its collider and leaf
    // must learn the new number. When the last slot leaves, nothing moves.
    const bool filled = slot + 1 != _placements.size();
    if (filled) {
        Placement& moved = _placements[slot] = _placements.back();
        moved.collider->_slot = slot;
        if (moved.leaf != AabbTree::kNone) {
            _tree.SetPayload(moved.leaf, static_cast<std::uint32_t>(slot));
        }
    }
    _placements.pop_back();
    // A pending move was listed under the old slot, which is now out of range and would be
    // skipped, so it is listed again. This waits for pop_back because ListMoved may place
    // everything at once.
    if (filled && _placements[slot].moved) {
        ListMoved(slot);
    }
}

void Physics::NoteMoved(std::size_t slot) {
    Placement& placement = _placements[slot];
    if (placement.moved) {
        return;
    }
    placement.moved = true;
    ListMoved(slot);
}

void Physics::ListMoved(std::size_t slot) {
    _moved.push_back(slot);
    // Colliders that come and go with no cast in between leave stale entries; bound them.
    if (_moved.size() > 2 * _placements.size() + 64) {
        // With 100 placements this happens at the 265th entry.
        PlaceMoved();
    }
}

void Physics::PlaceMoved() {
    for (const std::size_t slot : _moved) {
        if (slot < _placements.size() && _placements[slot].moved) {
            Place(_placements[slot], slot);
        }
    }
    _moved.clear();
}

void Physics::Place(Placement& placement, std::size_t slot) {
    const BoxCollider& collider = *placement.collider;
    const Matrix4 localToWorld = collider.GetTransform().LocalToWorldMatrix();
    const glm::mat3 linear(localToWorld);
    // A scale of zero makes the matrix singular and its inverse not finite, which the check below
    // catches before the tree sees it.
    placement.worldToLocal = glm::inverse(linear);
    // This is worldToLocal * (world - translation) - centre multiplied out, so that the box lies
    // symmetrically around the origin.
    placement.offset = -(placement.worldToLocal * Vector3(localToWorld[3])) - collider.Center();
    placement.halfSize = glm::abs(collider.Size()) * 0.5f;
    placement.moved = false;

    const Vector3 centre(localToWorld * Vector4(collider.Center(), 1.0f));
    Vector3 extent(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        // Summing absolute axis contributions bounds the box at any rotation: a unit cube turned
        // 45 degrees about y reaches about 0.707 along x and z.
        extent += glm::abs(linear[axis]) * placement.halfSize[axis];
    }
    const Aabb bounds{centre - extent, centre + extent};
    const glm::mat3& inverse = placement.worldToLocal;
    const bool usable = bounds.IsFinite() && IsFinite(placement.offset) && IsFinite(inverse[0]) &&
                        IsFinite(inverse[1]) && IsFinite(inverse[2]);
    if (!usable) {
        // A box squashed flat or placed at infinity cannot be hit; it rejoins once it moves back.
        if (placement.leaf != AabbTree::kNone) {
            _tree.Remove(placement.leaf);
            placement.leaf = AabbTree::kNone;
        }
    } else if (placement.leaf == AabbTree::kNone) {
        placement.leaf = _tree.Insert(bounds, static_cast<std::uint32_t>(slot));
    } else {
        _tree.Update(placement.leaf, bounds);
    }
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
        // A ray parallel to these faces never crosses them: it misses if it runs outside the slab,
        // and otherwise this axis sets no limit.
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
        // A ray going up the axis enters through the -h face, whose normal is negative; going
        // down, the crossings come out reversed and the normal is positive.
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1.0f;
        }
        // The equality lets a ray starting exactly on a face and heading inwards count as entering
        // at distance 0.
        if (t0 > near || (enteredAxis < 0 && t0 == near)) {
            near = t0;
            enteredAxis = axis;
            enteredSign = sign;
        }
        far = std::min(far, t1);
        // The ray must be in all slabs at once: inside x from 2 to 3 but inside y from 4 to 5 is a
        // miss.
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
