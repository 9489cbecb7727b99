/*
 * Keeps boxes in a binary tree of index-linked nodes, where an inner node's box encloses both
 * children. Inserting pairs the leaf with a cheap sibling under a new parent, and removing puts
 * the sibling in the parent's place; the walk up from there rebalances and refits the ancestors.
 * Leaf boxes are stored widened, so small moves leave the tree untouched. Rotations relink nodes
 * without moving them, so a leaf's index holds until it is removed.
 */
#include "platform/engine/aabb_tree.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {
namespace {

// Each side of a leaf's box is widened by this share of its largest edge.
constexpr float kMarginShare = 0.1f;

// A 2 by 1 by 1 box gets a margin of 0.2 per side and becomes 2.4 by 1.4 by 1.4.
Aabb Widened(const Aabb& box) {
    const Vector3 size = box.max - box.min;
    const Vector3 margin(kMarginShare * std::max({size.x, size.y, size.z}));
    return {box.min - margin, box.max + margin};
}

}  // namespace

bool Aabb::Contains(const Aabb& other) const {
    return glm::all(glm::lessThanEqual(min, other.min)) && glm::all(glm::greaterThanEqual(max, other.max));
}

Aabb Aabb::Union(const Aabb& other) const {
    return {glm::min(min, other.min), glm::max(max, other.max)};
}

// Half the surface area, which is enough because costs are only compared with one another.
float Aabb::Cost() const {
    const Vector3 size = max - min;
    return size.x * size.y + size.y * size.z + size.z * size.x;
}

bool Aabb::IsFinite() const {
    return Engine::IsFinite(min) && Engine::IsFinite(max);
}

AabbTree::RaySegment::RaySegment(const Ray& ray) : _origin(ray.origin) {
    // A huge finite reciprocal in place of infinity keeps 0 * inverse from giving NaN when the ray
    // runs along a face; the box test stays exact in every other case.
    constexpr float kHuge = 1e30f;
    for (int axis = 0; axis < 3; ++axis) {
        const float d = ray.direction[axis];
        _inverse[axis] = std::abs(d) > 1.0f / kHuge ? 1.0f / d : std::copysign(kHuge, d);
    }
}

// Intersects the ray's spans between the box's three pairs of faces. The result is in multiples of
// the ray's direction vector: 0 when the origin is inside, infinity on a miss or when the box
// starts beyond the limit.
float AabbTree::RaySegment::Enter(const Aabb& box, float limit) const {
    const Vector3 t0 = (box.min - _origin) * _inverse;
    const Vector3 t1 = (box.max - _origin) * _inverse;
    const Vector3 nearest = glm::min(t0, t1);
    const Vector3 farthest = glm::max(t0, t1);
    const float enter = std::max({nearest.x, nearest.y, nearest.z, 0.0f});
    const float leave = std::min({farthest.x, farthest.y, farthest.z, limit});
    return enter <= leave ? enter : std::numeric_limits<float>::infinity();
}

int AabbTree::Insert(const Aabb& box, std::uint32_t payload) {
    const int leaf = Allocate();
    Node& node = At(leaf);
    node.box = Widened(box);
    node.payload = payload;
    InsertLeaf(leaf);
    return leaf;
}

void AabbTree::Remove(int leaf) {
    RemoveLeaf(leaf);
    Free(leaf);
}

void AabbTree::Update(int leaf, const Aabb& box) {
    // A box that shrinks also passes this test, so the leaf keeps its older, larger box.
    if (At(leaf).box.Contains(box)) {
        return;
    }
    // This only unlinks the leaf, so its index and payload survive the reinsertion.
    RemoveLeaf(leaf);
    At(leaf).box = Widened(box);
    InsertLeaf(leaf);
}

int AabbTree::Height() const {
    return _root == kNone ? -1 : At(_root).height;
}

int AabbTree::Allocate() {
    if (_free == kNone) {
        _nodes.emplace_back();
        return static_cast<int>(_nodes.size()) - 1;
    }
    const int index = _free;
    // The link must be read before the node is reset, which wipes it.
    _free = At(index).parent;
    At(index) = Node();
    return index;
}

void AabbTree::Free(int index) {
    // Free nodes are chained through their parent field.
    At(index) = Node();
    At(index).parent = _free;
    _free = index;
}

void AabbTree::InsertLeaf(int leaf) {
    if (_root == kNone) {
        _root = leaf;
        At(leaf).parent = kNone;
        return;
    }
    const int sibling = BestSibling(At(leaf).box);
    const int oldParent = At(sibling).parent;
    const int parent = Allocate();
    // The reference is taken only after Allocate, which may grow the node storage.
    Node& joined = At(parent);
    joined.parent = oldParent;
    joined.left = sibling;
    joined.right = leaf;
    ReplaceChild(oldParent, sibling, parent);
    At(sibling).parent = parent;
    At(leaf).parent = parent;
    // The new parent gets its box and height here, from the two children linked above.
    Refit(parent);
}

int AabbTree::BestSibling(const Aabb& box) const {
    // Descends while splitting a child is cheaper than pairing the leaf with the whole node; the
    // cost of a choice is the surface it adds to every node above it.
    int index = _root;
    while (!At(index).IsLeaf()) {
        const Node& node = At(index);
        const float combined = node.box.Union(box).Cost();
        const float here = 2.0f * combined;
        const float inherited = 2.0f * (combined - node.box.Cost());
        const auto descend = [&](int child) {
            const Aabb& childBox = At(child).box;
            const float grown = childBox.Union(box).Cost();
            // A leaf child would need a new parent as large as the grown box, while an inner child
            // only pays for its growth. With a node cost of 10 and a combined cost of 12, here is
            // 24 and inherited 4; a leaf child grown to 9 costs 13, an inner one growing from 5 to
            // 9 costs 8, so the search goes into the inner one.
            return inherited + (At(child).IsLeaf() ? grown : grown - childBox.Cost());
        };
        const float left = descend(node.left);
        const float right = descend(node.right);
        if (here < left && here < right) {
            break;
        }
        index = left < right ? node.left : node.right;
    }
    return index;
}

void AabbTree::RemoveLeaf(int leaf) {
    if (leaf == _root) {
        _root = kNone;
        return;
    }
    const int parent = At(leaf).parent;
    const int grandparent = At(parent).parent;
    const int sibling = At(parent).left == leaf ? At(parent).right : At(parent).left;
    At(sibling).parent = grandparent;
    ReplaceChild(grandparent, parent, sibling);
    // The leaf's own parent field still names this freed node until InsertLeaf overwrites it.
    Free(parent);
    if (grandparent != kNone) {
        Refit(grandparent);
    }
}

void AabbTree::Refit(int index) {
    while (index != kNone) {
        // After a rotation this is the risen child, so the walk continues from the node now
        // heading the subtree.
        index = Balance(index);
        Join(index);
        index = At(index).parent;
    }
}

void AabbTree::Join(int index) {
    Node& node = At(index);
    const Node& left = At(node.left);
    const Node& right = At(node.right);
    node.box = left.box.Union(right.box);
    node.height = 1 + std::max(left.height, right.height);
}

int AabbTree::Balance(int index) {
    const Node& node = At(index);
    if (node.IsLeaf() || node.height < 2) {
        return index;
    }
    // Positive when the right side is taller: heights 1 and 3 give 2, and the right child rises.
    const int tilt = At(node.right).height - At(node.left).height;
    if (tilt > 1) {
        return RotateUp(index, true);
    }
    if (tilt < -1) {
        return RotateUp(index, false);
    }
    return index;
}

int AabbTree::RotateUp(int index, bool rightChild) {
    // The taller child takes index's place; index keeps its other child and takes the taller
    // child's shorter grandchild, and the taller grandchild stays under the risen child.
    const int risen = rightChild ? At(index).right : At(index).left;
    const int parent = At(index).parent;
    const int first = At(risen).left;
    const int second = At(risen).right;
    // With the other child at height 0 and grandchildren at 1 and 0, the 0 is handed down; index
    // ends at height 1 and the risen node at 2, where index stood at 3.
    const bool keepFirst = At(first).height > At(second).height;
    const int kept = keepFirst ? first : second;
    const int handedDown = keepFirst ? second : first;

    At(risen).parent = parent;
    ReplaceChild(parent, index, risen);
    At(risen).left = index;
    At(risen).right = kept;
    At(index).parent = risen;
    (rightChild ? At(index).right : At(index).left) = handedDown;
    At(handedDown).parent = index;
    // Index is now a child of the risen node, so it has to be joined first.
    Join(index);
    Join(risen);
    return risen;
}

// Without a parent the replaced node was the root. Otherwise it must be a child of the parent,
// since whatever is not the left child is taken for the right.
void AabbTree::ReplaceChild(int parent, int from, int to) {
    if (parent == kNone) {
        _root = to;
        return;
    }
    Node& node = At(parent);
    (node.left == from ? node.left : node.right) = to;
}

}  // namespace Engine
