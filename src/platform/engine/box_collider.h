#pragma once

#include <cstddef>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/transform.h"

namespace Engine {

class Physics;

// A box that ray casts hit, given in its object's local space, so it turns and scales with the
// object. Its object's Layer() is its physics layer; it takes part while active and enabled.
class BoxCollider final : public Component, private TransformWatcher {
  public:
    BoxCollider() = default;
    BoxCollider(const Vector3& center, const Vector3& size) : _center(center), _size(size) {}
    ~BoxCollider() override;

    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);
    const Vector3& Size() const { return _size; }
    void SetSize(const Vector3& size);

  private:
    friend class Physics;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;
    void Moved();
    void Leave();

    Vector3 _center{0.0f};
    Vector3 _size{1.0f};
    // Set while registered with the world's physics.
    Physics* _physics = nullptr;
    std::weak_ptr<LifeToken> _physicsLife;
    std::size_t _slot = 0;
    bool _watching = false;
};

}  // namespace Engine
