#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace Engine {

class GameObject;

// Position, rotation and scale of a game object relative to its parent. The hierarchy itself
// (parent and children) lives here, as the engine's objects nest through their transforms.
class Transform {
  public:
    explicit Transform(GameObject& owner) : _owner(&owner) {}
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *_owner; }

    const Vector3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& position) { _localPosition = position; }
    const Quaternion& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& rotation) { _localRotation = rotation; }
    Vector3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& eulerDegrees);
    const Vector3& LocalScale() const { return _localScale; }
    void SetLocalScale(const Vector3& scale) { _localScale = scale; }

    Vector3 Position() const;
    void SetPosition(const Vector3& worldPosition);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& worldRotation);
    Vector3 EulerAngles() const;
    void SetEulerAngles(const Vector3& eulerDegrees);
    Vector3 LossyScale() const;

    Matrix4 LocalMatrix() const;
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

  private:
    friend class World;
    void DetachFromParent();

    GameObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition{0.0f};
    Quaternion _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 _localScale{1.0f};
};

}  // namespace Engine
