#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/engine/aabb_tree.h"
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

// Ray casts against the world's box colliders (world.Service<Physics>()). Every cast sees the
// colliders where they are: a collider notes each move of its object (or of an object above it),
// and the next cast re-places just the colliders that moved. A tree of bounding boxes over the
// colliders lets a cast test only the few boxes along its ray.
class Physics final : public WorldService {
  public:
    explicit Physics(World& /*world*/) {}
    ~Physics() override;

    // The nearest box the ray enters within maxDistance among active, enabled colliders whose
    // layer bit is set in layerMask; a ray starting inside a box does not hit that box.
    bool Raycast(const Ray& ray, float maxDistance, int layerMask, RaycastHit& hit);

    int ColliderCount() const { return static_cast<int>(_placements.size()); }

  private:
    friend class BoxCollider;

    // A collider's box as the cast needs it: world-to-local map and half extents, and its leaf
    // in the tree (none while its placement is not finite, e.g. under a scale of zero).
    struct Placement {
        glm::mat3 worldToLocal{1.0f};
        Vector3 offset{0.0f};  // local = worldToLocal * world + offset, relative to the box centre
        Vector3 halfSize{0.5f};
        BoxCollider* collider = nullptr;
        int leaf = AabbTree::kNone;
        bool moved = true;
    };

    void Register(BoxCollider& collider);
    void Unregister(BoxCollider& collider);
    void NoteMoved(std::size_t slot);
    void ListMoved(std::size_t slot);
    // Re-places every collider that moved since the last cast.
    void PlaceMoved();
    void Place(Placement& placement, std::size_t slot);
    static bool Intersect(const Placement& box, const Ray& ray, float maxDistance, float& distance,
                          Vector3& localNormal);

    // Indexed by each collider's slot; leaving swaps the last collider into the freed slot.
    std::vector<Placement> _placements;
    // Slots to re-place; a slot may be listed twice or no longer be in use, and only placements
    // still marked moved are re-placed.
    std::vector<std::size_t> _moved;
    AabbTree _tree;
    std::shared_ptr<LifeToken> _life = std::make_shared<LifeToken>();
};

}  // namespace Engine
