/*
 * Keeps a tree of placements and converts between local and world space. Only local values are
 * stored as the truth: the world setters translate into them and end in the local setters, which
 * drop cached matrices and tell watchers through Changed. Parent link, child list and subtree
 * watcher counts have to agree, so detaching and attaching each update all three. SetParent reads
 * the world placement before that switch and restores it afterwards if asked.
 */
#include "platform/engine/transform.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace Engine {
namespace {

// A parent scale of zero cannot be divided out, so the value is kept as it is: 6 over 2 gives 3, 6
// over 0 gives 6.
float SafeRatio(float value, float divisor) {
    return divisor == 0.0f ? value : value / divisor;
}

}  // namespace

Transform::~Transform() {
    assert(_watchers.empty() && "a transform watcher outlived its transform");
}

Vector3 Transform::LocalEulerAngles() const {
    return EulerFromQuaternion(_localRotation);
}

void Transform::SetLocalEulerAngles(const Vector3& eulerDegrees) {
    SetLocalRotation(QuaternionFromEuler(eulerDegrees));
}

Vector3 Transform::Position() const {
    return _parent != nullptr ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& worldPosition) {
    SetLocalPosition(_parent != nullptr ? _parent->InverseTransformPoint(worldPosition) : worldPosition);
}

Quaternion Transform::Rotation() const {
    return _parent != nullptr ? _parent->Rotation() * _localRotation : _localRotation;
}

// World rotation is parent times local, so the local one is the parent's inverse times the world
// one. The order matters because quaternion products do not commute.
void Transform::SetRotation(const Quaternion& worldRotation) {
    SetLocalRotation(_parent != nullptr ? glm::inverse(_parent->Rotation()) * worldRotation : worldRotation);
}

Vector3 Transform::EulerAngles() const {
    return EulerFromQuaternion(Rotation());
}

void Transform::SetEulerAngles(const Vector3& eulerDegrees) {
    SetRotation(QuaternionFromEuler(eulerDegrees));
}

// Multiplies the scales axis by axis up the chain and leaves rotations out: (2, 1, 1) above (3, 1,
// 1) gives (6, 1, 1) however either is turned.
Vector3 Transform::LossyScale() const {
    return _parent != nullptr ? _parent->LossyScale() * _localScale : _localScale;
}

Matrix4 Transform::LocalMatrix() const {
    // Translation * rotation * scale, written out: the rotation's columns scaled, then the offset.
    Matrix4 local = glm::mat4_cast(_localRotation);
    local[0] *= _localScale.x;
    local[1] *= _localScale.y;
    local[2] *= _localScale.z;
    local[3] = Vector4(_localPosition, 1.0f);
    return local;
}

Matrix4 Transform::LocalToWorldMatrix() const {
    if (!_localToWorldKnown) {
        _localToWorld = _parent != nullptr ? _parent->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
        _localToWorldKnown = true;
    }
    return _localToWorld;
}

Vector3 Transform::TransformPoint(const Vector3& localPoint) const {
    return Vector3(LocalToWorldMatrix() * Vector4(localPoint, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& worldPoint) const {
    return Vector3(glm::inverse(LocalToWorldMatrix()) * Vector4(worldPoint, 1.0f));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) {
        return;
    }
    // Walks from the new parent to the root, looking for this transform. The return below still
    // refuses the cycle where asserts are compiled out; a cycle would make every upward walk
    // endless.
    for (const Transform* above = parent; above != nullptr; above = above->_parent) {
        assert(above != this && "a transform cannot become its own descendant");
        if (above == this) {
            return;
        }
    }
    // These three depend on the old parent, so they must be read before the link is cut.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    DetachFromParent();
    if (parent != nullptr) {
        AttachTo(*parent);
    }
    // A former root may still hold a matrix worked out without a parent, which attaching does not
    // clear. Calling this after attaching drops it and tells the watchers once the new parent is
    // in place.
    Changed();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // The local scale is what remains after the parent's share: a world scale of 6 under a
        // parent scale of 2 becomes 3.
        const Vector3 parentScale = parent != nullptr ? parent->LossyScale() : Vector3(1.0f);
        SetLocalScale({SafeRatio(worldScale.x, parentScale.x), SafeRatio(worldScale.y, parentScale.y),
                       SafeRatio(worldScale.z, parentScale.z)});
    }
    _owner->RefreshActivation();
}

int Transform::SiblingIndex() const {
    if (_parent == nullptr) {
        return 0;
    }
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (_parent == nullptr) {
        return;
    }
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // The list is already one shorter here, so its size is a valid position meaning the end. With
    // three siblings, any index of 2 or more lands last and a negative one lands first.
    const auto at = static_cast<std::ptrdiff_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + at, this);
    _owner->GetWorld().NoteHierarchyChange();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) {
        return nullptr;
    }
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    for (Transform* child : _children) {
        if (child->GetGameObject().Name() == name) {
            if (slash == std::string_view::npos) {
                return child;
            }
            // Sibling names may repeat, so a failed search below one match goes on to the next:
            // "A/B" is found under the second A if the first has no B. A trailing slash leaves an
            // empty rest, which finds nothing.
            if (Transform* found = child->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

void Transform::AddWatcher(TransformWatcher& watcher) {
    _watchers.push_back(&watcher);
    CountWatchers(1);
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
    if (std::erase(_watchers, &watcher) > 0) {
        CountWatchers(-1);
    }
}

void Transform::DetachFromParent() {
    if (_parent == nullptr) {
        return;
    }
    // The ancestors' counts are reduced while the parent link still leads to them. If this subtree
    // holds 2 watchers, each transform above loses 2, and AttachTo adds the same 2 along the new
    // chain.
    _parent->CountWatchers(-_watchersInSubtree);
    std::erase(_parent->_children, this);
    _parent = nullptr;
    ForgetLocalToWorld();
    _owner->GetWorld().NoteHierarchyChange();
}

void Transform::AttachTo(Transform& parent) {
    _parent = &parent;
    parent._children.push_back(this);
    parent.CountWatchers(_watchersInSubtree);
    _owner->GetWorld().NoteHierarchyChange();
}

void Transform::CountWatchers(int delta) {
    for (Transform* at = this; at != nullptr && delta != 0; at = at->_parent) {
        at->_watchersInSubtree += delta;
    }
}

void Transform::ForgetLocalToWorld() {
    if (!_localToWorldKnown) {
        return;
    }
    _localToWorldKnown = false;
    for (Transform* child : _children) {
        child->ForgetLocalToWorld();
    }
}

void Transform::TellWatchers() {
    for (TransformWatcher* watcher : _watchers) {
        watcher->OnTransformChanged();
    }
    // Goes through Changed rather than calling this method directly, so that child subtrees
    // without watchers are skipped.
    for (Transform* child : _children) {
        child->Changed();
    }
}

}  // namespace Engine
