/*
 * Scrolls a content rectangle inside a viewport by writing its anchored position. A drag stores
 * where pointer and content started and places the content from those; LateUpdate samples the
 * drag's speed, and after release Glide carries the content on with it. Both paths ask
 * OffsetToStayInside how far the content is out of place and finish in MoveContentTo, which leaves
 * switched-off axes alone. LateUpdate compares the position with _previousPosition to raise
 * onValueChanged, so moves are reported there and not where they are made.
 */
#include "platform/engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_mask.h"
#include "platform/engine/world.h"

namespace Engine {
namespace {

// Offsets below this are rounding, not content out of place.
constexpr float kSlack = 0.001f;
// Velocities below this (units per second) have come to rest.
constexpr float kRestingSpeed = 1.0f;
// How quickly the drag velocity follows the pointer (per second).
constexpr float kVelocityFollow = 10.0f;

// Null gives an empty Ref, which is how content or viewport is cleared.
Ref<RectTransform> RefToRect(RectTransform* rect) {
    return rect != nullptr ? Ref<RectTransform>(rect, rect->GetGameObject().Life()) : Ref<RectTransform>();
}

// How far a drag of `overStretch` past the edge shows: ever less the further it pulls.
float RubberDelta(float overStretch, float viewSize) {
    // With a view of 100, a pull of 100 shows as about 35 and one of 200 as about 52; the result
    // approaches the view size but never exceeds it.
    const float pulled = std::abs(overStretch) * 0.55f / viewSize + 1.0f;
    return (1.0f - 1.0f / pulled) * viewSize * (overStretch < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the classic game smoothing formula); `speed` is
// carried between frames.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float deltaTime) {
    // The floor keeps omega finite when the smoothing time is 0.
    const float omega = 2.0f / std::max(smoothTime, 0.0001f);
    const float x = omega * deltaTime;
    // Approximates exp(-x), so a long frame still gives a factor between 0 and 1.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * deltaTime;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // A step that would pass the target lands on it and drops the speed, so the spring does not
    // swing to the other side.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        speed = 0.0f;
    }
    return result;
}

}  // namespace

void ScrollRect::SetContent(RectTransform* content) {
    _content = RefToRect(content);
    if (content != nullptr) {
        // Without this, LateUpdate would take the difference between the old and new content's
        // positions for movement.
        _previousPosition = content->AnchoredPosition();
    }
}

RectTransform& ScrollRect::Viewport() const {
    if (RectTransform* viewport = _viewport.Get()) {
        return *viewport;
    }
    return *GetGameObject().GetRectTransform();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    _viewport = RefToRect(viewport);
    // After a null, Viewport() falls back to the scroll view's own rectangle, so the mask goes
    // there.
    GameObject& clipping = Viewport().GetGameObject();
    if (clipping.GetComponent<RectMask>() == nullptr) {
        clipping.AddComponent<RectMask>();
    }
}

Vector2 ScrollRect::NormalizedPosition() const {
    return {NormalizedAlong(0), NormalizedAlong(1)};
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    SetNormalizedAlong(0, position.x);
    SetNormalizedAlong(1, position.y);
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData& /*event*/) {
    StopMovement();
}

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
    // On failure _dragging stays false, and OnDrag then ignores the rest of the gesture.
    if (_content == nullptr || !ScreenToViewport(event.position, _pointerStart)) {
        return;
    }
    _contentStart = _content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(const PointerEventData& event) {
    Vector2 pointer{0.0f};
    if (!_dragging || _content == nullptr || !ScreenToViewport(event.position, pointer)) {
        return;
    }
    // Measured from the start of the drag rather than added up per event, so limits applied on the
    // way leave no lasting shift between pointer and content.
    Vector2 position = _contentStart + (pointer - _pointerStart);
    // The bounds are measured where the content is now, so the wanted position is passed as a
    // delta from there.
    const Vector2 offset = OffsetToStayInside(position - _content->AnchoredPosition());
    position += offset;
    if (_movementType == MovementType::Elastic) {
        const Vector2 viewSize = ViewBounds().Size();
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) {
                // The offset has already put the content at the edge; this lets part of the pull
                // show again. Pulled 100 past the edge of a view of 100, the offset is -100 and
                // the content ends about 35 past it.
                position[axis] -= RubberDelta(offset[axis], viewSize[axis]);
            }
        }
    }
    MoveContentTo(position);
}

void ScrollRect::OnEndDrag(const PointerEventData& /*event*/) {
    _dragging = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    const float deltaTime = GetWorld().Time().deltaTime;
    // A frame without elapsed time moves nothing and would divide by zero in the speed below.
    if (!_dragging && deltaTime > 0.0f) {
        Glide(deltaTime);
    }
    const Vector2 position = content->AnchoredPosition();
    if (_dragging && _inertia && deltaTime > 0.0f) {
        const Vector2 dragVelocity = (position - _previousPosition) / deltaTime;
        // Sampled every frame, not in OnDrag, so holding the pointer still before release lets the
        // speed fade. A frame of 0.02 s moves it a fifth of the way; the cap stops frames longer
        // than 0.1 s from overshooting.
        _velocity = glm::mix(_velocity, dragVelocity, std::min(deltaTime * kVelocityFollow, 1.0f));
    }
    if (position != _previousPosition) {
        // Stored before raising, so a handler that moves the content itself gets that move
        // reported in the next LateUpdate.
        _previousPosition = position;
        onValueChanged.Raise(NormalizedPosition());
    }
}

void ScrollRect::OnDisable() {
    // Later OnDrag calls are ignored until a new OnBeginDrag, and enabling again starts at rest.
    _dragging = false;
    StopMovement();
}

// The content keeps moving after a release: springing back inside when elastic, else slowing
// down by the deceleration rate.
void ScrollRect::Glide(float deltaTime) {
    RectTransform& content = *_content;
    const Vector2 offset = OffsetToStayInside(Vector2(0.0f));
    // Both must be zero: content can be out of place without any speed, for instance after it was
    // resized.
    if (offset == Vector2(0.0f) && _velocity == Vector2(0.0f)) {
        return;
    }
    Vector2 position = content.AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        if (!AxisEnabled(axis)) {
            _velocity[axis] = 0.0f;
        } else if (_movementType == MovementType::Elastic && offset[axis] != 0.0f) {
            float speed = _velocity[axis];
            // The spring starts from the glide's own speed, so content that coasts past an edge
            // slows and turns back without a jolt.
            position[axis] =
                SmoothDamp(position[axis], position[axis] + offset[axis], speed, _elasticity, deltaTime);
            _velocity[axis] = std::abs(speed) < kRestingSpeed ? 0.0f : speed;
        } else if (_inertia) {
            // The power makes the slowdown independent of the frame rate: at a rate of 0.135, a
            // speed of 1000 is 135 after one second, in one step or in sixty.
            _velocity[axis] *= std::pow(_decelerationRate, deltaTime);
            if (std::abs(_velocity[axis]) < kRestingSpeed) {
                _velocity[axis] = 0.0f;
            }
            position[axis] += _velocity[axis] * deltaTime;
        } else {
            _velocity[axis] = 0.0f;
        }
    }
    if (_movementType == MovementType::Clamped) {
        // Checked after the step, so a fast glide cannot end a frame beyond the edge.
        position += OffsetToStayInside(position - content.AnchoredPosition());
    }
    MoveContentTo(position);
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const Engine::Rect rect = Viewport().Rect();
    return {rect.Min(), rect.Max()};
}

// The content's rectangle in viewport space. Content smaller than the viewport counts as
// viewport-sized, placed by its pivot, so a short list rests at its anchored end.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform& content = *_content;
    const RectTransform& viewport = Viewport();
    Bounds bounds{Vector2(std::numeric_limits<float>::max()), Vector2(std::numeric_limits<float>::lowest())};
    // Going through world corners takes the content's scale and rotation into account; the result
    // is the box around them along the viewport's axes.
    for (const Vector3& corner : content.WorldCorners()) {
        const Vector2 local(viewport.InverseTransformPoint(corner));
        bounds.min = glm::min(bounds.min, local);
        bounds.max = glm::max(bounds.max, local);
    }
    const Vector2 viewSize = ViewBounds().Size();
    Vector2 size = bounds.Size();
    Vector2 centre = (bounds.min + bounds.max) * 0.5f;
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = viewSize[axis] - size[axis];
        if (excess > 0.0f) {
            // Grows the box away from the pivot's end. In a view of 0..100, content at 60..100
            // with pivot 1 has an excess of 60, so its centre moves from 80 to 50 and the box
            // becomes 0..100.
            centre[axis] -= excess * (content.Pivot()[axis] - 0.5f);
            size[axis] = viewSize[axis];
        }
    }
    return {centre - size * 0.5f, centre + size * 0.5f};
}

Vector2 ScrollRect::OffsetToStayInside(const Vector2& delta) const {
    Vector2 offset{0.0f};
    if (_movementType == MovementType::Unrestricted || _content == nullptr) {
        return offset;
    }
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    for (int axis = 0; axis < 2; ++axis) {
        if (!AxisEnabled(axis)) {
            continue;
        }
        // A negative towardsMin is a gap at the low edge, a positive towardsMax one at the high
        // edge. With a view of 0..100, content at 10..210 gives -10. ContentBounds is at least as
        // large as the view, so both gaps cannot be open at once.
        const float towardsMin = view.min[axis] - (content.min[axis] + delta[axis]);
        const float towardsMax = view.max[axis] - (content.max[axis] + delta[axis]);
        if (towardsMin < -kSlack) {
            offset[axis] = towardsMin;
        } else if (towardsMax > kSlack) {
            offset[axis] = towardsMax;
        }
    }
    return offset;
}

bool ScrollRect::ScreenToViewport(const Vector2& screenPoint, Vector2& local) const {
    const auto* canvas = Viewport().GetGameObject().GetComponentInParent<Canvas>();
    // Without a canvas there is no way to map screen pixels; `local` is left untouched.
    if (canvas == nullptr) {
        return false;
    }
    local = Vector2(Viewport().InverseTransformPoint(canvas->ScreenToWorldPoint(screenPoint)));
    return true;
}

void ScrollRect::MoveContentTo(Vector2 anchoredPosition) {
    RectTransform& content = *_content;
    const Vector2 current = content.AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        if (!AxisEnabled(axis)) {
            // A switched-off axis keeps its present coordinate, whatever the caller worked out for
            // it.
            anchoredPosition[axis] = current[axis];
        }
    }
    if (anchoredPosition != current) {
        content.SetAnchoredPosition(anchoredPosition);
    }
}

float ScrollRect::NormalizedAlong(int axis) const {
    if (_content == nullptr) {
        return 0.0f;
    }
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const float hidden = content.Size()[axis] - view.Size()[axis];
    // Nothing is hidden, so there is no range to divide by; the answer is just one end or the
    // other.
    if (hidden <= kSlack) {
        return view.min[axis] > content.min[axis] + kSlack ? 1.0f : 0.0f;
    }
    // With a view of 0..100 and content at -50..250, 200 units are hidden and 50 of them lie
    // below, giving 0.25.
    return (view.min[axis] - content.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedAlong(int axis, float value) {
    RectTransform* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    const Bounds view = ViewBounds();
    const Bounds bounds = ContentBounds();
    const float hidden = bounds.Size()[axis] - view.Size()[axis];
    // The inverse of NormalizedAlong: 0.25 of 200 hidden units puts the content's low edge 50
    // below the view's. The value is not clamped, and switched-off axes move too.
    const float wantedMin = view.min[axis] - value * hidden;
    Vector2 position = content->AnchoredPosition();
    position[axis] += wantedMin - bounds.min[axis];
    content->SetAnchoredPosition(position);
    // Otherwise a running glide would carry the content away from the position just set.
    _velocity[axis] = 0.0f;
}

}  // namespace Engine
