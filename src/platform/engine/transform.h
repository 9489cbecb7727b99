#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace Engine {

class GameObject;

// Hears that a transform's place in the world may have changed: its own position, rotation or
// scale, one of an ancestor's, or its parent. Told at once, so it can note the change and do the
// work later (the physics re-places only the colliders that moved).
class TransformWatcher {
  public:
    virtual void OnTransformChanged() = 0;

  protected:
    TransformWatcher() = default;
    ~TransformWatcher() = default;
    TransformWatcher(const TransformWatcher&) = default;
    TransformWatcher& operator=(const TransformWatcher&) = default;
};

// Position, rotation and scale of a game object relative to its parent. The hierarchy itself
// (parent and children) lives here, as the engine's objects nest through their transforms.
class Transform {
  public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    virtual ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *_owner; }

    const Vector3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position) {
        if (position != _localPosition) {
            _localPosition = position;
            Changed();
        }
    }
    const Quaternion& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation) {
        if (rotation != _localRotation) {
            _localRotation = rotation;
            Changed();
        }
    }
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& eulerDegrees);
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale) {
        if (scale != _localScale) {
            _localScale = scale;
            Changed();
        }
    }

    Vector3 Position() const;
    void SetPosition(const Vector3& worldPosition);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& worldRotation);
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& eulerDegrees);
    Vector3 LossyScale() const;

    Matrix4 LocalMatrix() const;
    // Kept from one call to the next until this transform or one above it changes: the interface
    // and the meshes ask for it many times a frame, and most of them never move.
    Matrix4 LocalToWorldMatrix() const;
    Vector3 TransformPoint(const Vector3& localPoint) const;
    Vector3 InverseTransformPoint(const Vector3& worldPoint) const;

    Transform* Parent() const { return _parent; }
    // Keeps the world position, rotation and scale unless worldPositionStays is false.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return _children; }
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<std::size_t>(index)); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // The descendant at a slash-separated path of child names ("AlertBg/MessgaeText"), or null.
    Transform* Find(std::string_view path) const;

    // The watcher hears of every change to this transform's world placement until it is removed;
    // it must be removed before it or this transform is destroyed.
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);

  private:
    friend class World;
    void DetachFromParent();
    void AttachTo(Transform& parent);
    // Adds delta to the watcher count of every transform from this one up to the root.
    void CountWatchers(int delta);
    // Moves are frequent and watchers rare: only subtrees that hold a watcher are walked.
    void Changed() {
        ForgetLocalToWorld();
        if (_watchersInSubtree != 0) {
            TellWatchers();
        }
    }
    void TellWatchers();
    // A matrix is only ever worked out after its parent's, so below a transform whose matrix is
    // not known none is: the walk stops there.
    void ForgetLocalToWorld();

    GameObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    std::vector<TransformWatcher*> _watchers;
    // Watchers of this transform and of all its descendants.
    int _watchersInSubtree = 0;
    Vector3 _localPosition{0.0f};
    Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _localScale{1.0f};
    mutable Matrix4 _localToWorld{1.0f};
    mutable bool _localToWorldKnown = false;
};

}  // namespace Engine
