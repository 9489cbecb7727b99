#pragma once

#include "platform/engine/component.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ref.h"
#include "platform/engine/ui/pointer_handlers.h"

namespace Engine {

// A scroll view: the content rectangle moves inside the viewport (which clips it) as the player
// drags, keeps gliding after release and slows down on game time (inertia), and is held to the
// viewport's edges: Elastic lets a drag pull past an edge with growing resistance and springs
// back, Clamped stops at the edge, Unrestricted lets it go anywhere.
//
// normalizedPosition is 0..1 along each axis: (0, 0) shows the content's bottom-left end,
// vertical 1 its top. onValueChanged reports it whenever the content moved.
class ScrollRect final : public Component, public DragHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    MulticastEvent<Vector2> onValueChanged;

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content);
    // The window the content shows through; the scroll view's own rectangle when none is set.
    // Setting one gives it a RectMask, so it clips the content.
    RectTransform& Viewport() const;
    void SetViewport(RectTransform* viewport);
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool horizontal) { _horizontal = horizontal; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool vertical) { _vertical = vertical; }
    MovementType Movement() const { return _movementType; }
    void SetMovement(MovementType type) { _movementType = type; }
    // Seconds the elastic spring takes (about) to settle back to the edge.
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool inertia) { _inertia = inertia; }
    // The fraction of velocity kept after one second of gliding.
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    // Content units per second.
    const Vector2& Velocity() const { return _velocity; }
    void SetVelocity(const Vector2& velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = Vector2(0.0f); }
    bool Dragging() const { return _dragging; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(const Vector2& position);

    void OnInitializePotentialDrag(const PointerEventData& event) override;
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

  protected:
    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Bounds {
        Vector2 min{0.0f};
        Vector2 max{0.0f};
        Vector2 Size() const { return max - min; }
    };

    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content must move, after moving by `delta`, to be back within the viewport.
    Vector2 OffsetToStayInside(const Vector2& delta) const;
    bool ScreenToViewport(const Vector2& screenPoint, Vector2& local) const;
    void MoveContentTo(Vector2 anchoredPosition);
    float NormalizedAlong(int axis) const;
    void SetNormalizedAlong(int axis, float value);
    bool AxisEnabled(int axis) const { return axis == 0 ? _horizontal : _vertical; }
    void Glide(float deltaTime);

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    float _decelerationRate = 0.135f;
    bool _horizontal = true;
    bool _vertical = true;
    bool _inertia = true;
    bool _dragging = false;
    Vector2 _velocity{0.0f};
    Vector2 _pointerStart{0.0f};
    Vector2 _contentStart{0.0f};
    Vector2 _previousPosition{0.0f};
};

}  // namespace Engine
