#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/world.h"

namespace Engine {

class BoxCollider;

struct RaycastHit {
    // Valid until the collider is destroyed; read it in the frame of the cast.
    BoxCollider* collider = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
};

// Ray casts against the world's box colliders (world.Service<Physics>()). The colliders' world
// placement is captured at the first cast of a frame and reused for the frame's later casts, as
// taps are cast before anything moves; code that moves colliders and casts again within one
// frame (or outside the frame loop) calls SyncTransforms in between.
class Physics final : public WorldService {
  public:
    explicit Physics(World& world) : _world(world) {}
    ~Physics() override;

    // The nearest box the ray enters within maxDistance among active, enabled colliders whose
    // layer bit is set in layerMask; a ray starting inside a box does not hit that box.
    bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit);
    void SyncTransforms() { _cacheValid = false; }

    int ColliderCount() const { return static_cast<int>(_colliders.size()); }

  private:
    friend class BoxCollider;

    // A collider's box as the cast needs it: world-to-local map and half extents.
    struct Placement {
        glm::mat3 worldToLocal{1.0f};
        Vector3 offset{0.0f};  // local = worldToLocal * world + offset, relative to the box centre
        Vector3 halfSize{0.5f};
        BoxCollider* collider = nullptr;
    };

    void Register(BoxCollider& collider);
    void Unregister(BoxCollider& collider);
    void Rebuild();
    static bool Intersect(const Placement& box, const Ray& ray, float maxDistance, float& distance,
                          Vector3& localNormal);

    World& _world;
    std::vector<BoxCollider*> _colliders;
    std::vector<Placement> _placements;
    std::int64_t _cacheFrame = -1;
    bool _cacheValid = false;
    std::shared_ptr<LifeToken> _life = std::make_shared<LifeToken>();
};

}  // namespace Engine
