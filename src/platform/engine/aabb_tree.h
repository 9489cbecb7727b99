#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/math.h"

namespace Engine {

// An axis-aligned box in world space.
struct Aabb {
    Vector3 min{0.0f};
    Vector3 max{0.0f};

    bool Contains(const Aabb& other) const;
    Aabb Union(const Aabb& other) const;
    // Half the surface area: how likely a ray through the scene is to meet the box.
    float Cost() const;
    bool IsFinite() const;
};

// A dynamic bounding volume hierarchy over boxes that come, go and move. Each leaf holds a box,
// widened by a margin so that small moves need no change to the tree, and a number of the
// caller's; each inner node bounds its two children. A new leaf goes next to the node that grows
// the tree's surface least, and rotations keep the tree balanced, so a ray visits about log n
// nodes of a board of n tiles instead of every tile.
class AabbTree final {
  public:
    static constexpr int kNone = -1;

    // Answers the leaf's handle, valid until it is removed.
    int Insert(const Aabb& box, std::uint32_t payload);
    void Remove(int leaf);
    // Re-places the leaf only when the box left its widened one.
    void Update(int leaf, const Aabb& box);
    void SetPayload(int leaf, std::uint32_t payload) { At(leaf).payload = payload; }

    // Calls visit(payload, limit) for every leaf whose widened box the ray enters before `limit`,
    // nearer boxes first where they can be told apart; the visitor shortens `limit` (a float&) when
    // it finds a hit, which prunes every box beyond it.
    template <class Visit>
    void Raycast(const Ray& ray, float maxDistance, Visit&& visit) const;

    // Edges from the root to the deepest leaf (0 for a single leaf, -1 when empty).
    int Height() const;
    // The widened box of a leaf.
    const Aabb& LeafBox(int leaf) const { return At(leaf).box; }

  private:
    // A ray with its reciprocal direction worked out once for the many boxes it is tested against.
    class RaySegment final {
      public:
        explicit RaySegment(const Ray& ray);
        // The distance at which the ray enters the box (0 when it starts inside), or a value
        // above `limit` when it misses the box before `limit`. Box faces count as inside.
        float Enter(const Aabb& box, float limit) const;

      private:
        Vector3 _origin;
        Vector3 _inverse;
    };

    struct Node {
        Aabb box;
        int parent = kNone;
        int left = kNone;  // kNone for leaves
        int right = kNone;
        int height = 0;  // 0 for leaves
        std::uint32_t payload = 0;

        bool IsLeaf() const { return left == kNone; }
    };

    Node& At(int index) { return _nodes[static_cast<std::size_t>(index)]; }
    const Node& At(int index) const { return _nodes[static_cast<std::size_t>(index)]; }
    int Allocate();
    void Free(int index);
    void InsertLeaf(int leaf);
    void RemoveLeaf(int leaf);
    int BestSibling(const Aabb& box) const;
    // Walks from `index` to the root, balancing each node and refitting its box and height.
    void Refit(int index);
    // Rotates the taller grandchild up when the children's heights differ by more than one;
    // answers the node now in index's place.
    int Balance(int index);
    int RotateUp(int index, bool rightChild);
    // Puts `to` where `from` was under `parent` (at the root when parent is kNone).
    void ReplaceChild(int parent, int from, int to);
    void Join(int index);

    std::vector<Node> _nodes;
    int _root = kNone;
    int _free = kNone;
};

template <class Visit>
void AabbTree::Raycast(const Ray& ray, float maxDistance, Visit&& visit) const {
    if (_root == kNone) {
        return;
    }
    const RaySegment segment(ray);
    float limit = maxDistance;
    // Node and entry distance, nearest on top.
    std::vector<std::pair<int, float>> pending;
    pending.reserve(64);
    if (const float entry = segment.Enter(At(_root).box, limit); entry <= limit) {
        pending.emplace_back(_root, entry);
    }
    while (!pending.empty()) {
        const auto [index, entry] = pending.back();
        pending.pop_back();
        if (entry > limit) {
            continue;
        }
        const Node& node = At(index);
        if (node.IsLeaf()) {
            visit(node.payload, limit);
            continue;
        }
        const float left = segment.Enter(At(node.left).box, limit);
        const float right = segment.Enter(At(node.right).box, limit);
        const bool leftFirst = left <= right;
        const std::pair<int, float> nearer =
            leftFirst ? std::pair(node.left, left) : std::pair(node.right, right);
        const std::pair<int, float> farther =
            leftFirst ? std::pair(node.right, right) : std::pair(node.left, left);
        if (farther.second <= limit) {
            pending.push_back(farther);
        }
        if (nearer.second <= limit) {
            pending.push_back(nearer);
        }
    }
}

}  // namespace Engine
