/*
 * Computes a UI element's rectangle and local position from its anchors, pivot, size delta and
 * anchored position. Setters store a value and lay the element out again, and LayOutWithin passes
 * each rectangle down to the children. ApplyOwnLayout remembers the parent, reference point and
 * position it last wrote; comparing these with the current ones shows whether the element was
 * moved directly or reparented since.
 */
#include "platform/engine/rect_transform.h"

#include "platform/engine/fast_downcast.h"

namespace Engine {

RectTransform::RectTransform(GameObject& owner) : Transform(owner) {}

void RectTransform::SetAnchorMin(const Vector2& anchor) {
    if (_anchorMin == anchor) {
        return;
    }
    _anchorMin = anchor;
    UpdateLayout();
}

void RectTransform::SetAnchorMax(const Vector2& anchor) {
    if (_anchorMax == anchor) {
        return;
    }
    _anchorMax = anchor;
    UpdateLayout();
}

void RectTransform::SetAnchors(const Vector2& min, const Vector2& max) {
    _anchorMin = min;
    _anchorMax = max;
    UpdateLayout();
}

void RectTransform::SetPivot(const Vector2& pivot) {
    if (_pivot == pivot) {
        return;
    }
    _pivot = pivot;
    UpdateLayout();
}

void RectTransform::SetSizeDelta(const Vector2& sizeDelta) {
    if (_sizeDelta == sizeDelta) {
        return;
    }
    _sizeDelta = sizeDelta;
    UpdateLayout();
}

Vector2 RectTransform::AnchoredPosition() const {
    // A direct move not yet taken in by a layout pass is already reported here, without changing
    // the stored value.
    return MovedDirectly() ? Vector2(LocalPosition()) - _appliedReference : _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    // Settle a pending direct move or reparenting first, so it cannot override this value.
    ApplyOwnLayout();
    _anchoredPosition = position;
    ApplyOwnLayout();
}

void RectTransform::StretchToParent() {
    _anchorMin = Vector2(0.0f);
    _anchorMax = Vector2(1.0f);
    _sizeDelta = Vector2(0.0f);
    // Takes in any pending direct move before the offset is zeroed; otherwise UpdateLayout would
    // overwrite the zero with that move.
    ApplyOwnLayout();
    _anchoredPosition = Vector2(0.0f);
    UpdateLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const float span = ParentRect().Size()[i] * (_anchorMax[i] - _anchorMin[i]);
    // With a parent 800 wide and anchors 0.25 to 0.75 the span is 400, so a size of 300 stores
    // -100.
    _sizeDelta[i] = size - span;
    UpdateLayout();
}

Engine::Rect RectTransform::Rect() const {
    return RectWithin(ParentRect());
}

Engine::Rect RectTransform::RectWithin(const Engine::Rect& parent) const {
    const Vector2 size = parent.Size() * (_anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::Size() const {
    return RectWithin(ParentRect()).Size();
}

Engine::Rect RectTransform::ParentRect() const {
    // Rect() asks for its own parent's rectangle in turn, so this climbs until a parent is not a
    // RectTransform.
    const auto* parent = FastDowncast<const RectTransform>(Parent());
    return parent != nullptr ? parent->Rect() : Engine::Rect{};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    const Engine::Rect rect = Rect();
    const Vector2 min = rect.Min();
    const Vector2 max = rect.Max();
    return {TransformPoint({min.x, min.y, 0.0f}), TransformPoint({min.x, max.y, 0.0f}),
            TransformPoint({max.x, max.y, 0.0f}), TransformPoint({max.x, min.y, 0.0f})};
}

void RectTransform::UpdateLayout() {
    LayOutWithin(ParentRect());
}

void RectTransform::LayOutWithin(const Engine::Rect& parent) {
    ApplyOwnLayout(parent);
    const Engine::Rect own = RectWithin(parent);
    for (Transform* child : Children()) {
        // Children of another transform type are skipped together with everything below them.
        if (auto* rectChild = FastDowncast<RectTransform>(child)) {
            rectChild->LayOutWithin(own);
        }
    }
}

Vector2 RectTransform::ReferencePoint(const Engine::Rect& parent) const {
    // The pivot picks the point between the anchors: a parent from x -400 to 400, anchors 0.25 to
    // 0.75 and pivot 0.5 give 0, while pivot 0 gives -200.
    return parent.Min() + parent.Size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

bool RectTransform::MovedDirectly() const {
    // Under a new parent a changed position does not count as a move, since the reparenting itself
    // may have rewritten it.
    return Parent() == _appliedParent && LocalPosition() != _appliedLocalPosition;
}

void RectTransform::ApplyOwnLayout(const Engine::Rect& parent) {
    if (MovedDirectly()) {
        // Measured from the old reference point, so this must run before _appliedReference is
        // replaced below.
        _anchoredPosition = Vector2(LocalPosition()) - _appliedReference;
    }
    // A reparenting may have rewritten the local position to keep the world one; UI elements
    // keep their place in the layout instead, depth included.
    const bool reparented = Parent() != _appliedParent;
    const float depth = reparented ? _appliedLocalPosition.z : LocalPosition().z;
    _appliedReference = ReferencePoint(parent);
    _appliedParent = Parent();
    // Recorded exactly as it is written, so the next MovedDirectly compares against this layout's
    // own result.
    _appliedLocalPosition = Vector3(_appliedReference + _anchoredPosition, depth);
    SetLocalPosition(_appliedLocalPosition);
}

}  // namespace Engine
