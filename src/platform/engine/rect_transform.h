#pragma once

#include <array>

#include "platform/engine/math.h"
#include "platform/engine/transform.h"

namespace Engine {

// An axis-aligned rectangle: x and y are its minimum corner (bottom-left, y up).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(const Vector2& point) const {
        return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
    }
    static Rect FromMinMax(const Vector2& min, const Vector2& max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The transform of a UI element: a rectangle placed inside its parent's rectangle. The anchors
// (fractions of the parent rectangle, 0..1) say which part of the parent the element follows;
// sizeDelta is what the element adds to the anchored span; the pivot (fractions of its own
// rectangle) is the point anchoredPosition places, relative to the anchors' reference point.
// Units are the canvas's units (screen pixels divided by the canvas scale factor).
//
// The local position the Transform base holds is kept in step with the layout: changing the
// layout of an element moves it and its descendants at once. Moving the element directly
// (SetLocalPosition, a position tween) is taken in as a new anchored position. Reparenting keeps
// the anchored position; the new parent's layout applies at the next UpdateLayout, which the UI
// runs every frame before input routing and drawing.
class RectTransform final : public Transform {
  public:
    enum class Axis { Horizontal, Vertical };

    explicit RectTransform(GameObject& owner);

    const Vector2& AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(const Vector2& anchor);
    const Vector2& AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(const Vector2& anchor);
    void SetAnchors(const Vector2& min, const Vector2& max);
    const Vector2& Pivot() const { return _pivot; }
    void SetPivot(const Vector2& pivot);
    const Vector2& SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const Vector2& sizeDelta);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(const Vector2& position);
    // Fills the parent rectangle exactly: anchors 0..1, no size delta, no offset.
    void StretchToParent();
    // Resizes along one axis to `size` units whatever the anchors span (sizeDelta absorbs it).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The element's rectangle in its own local space; the pivot is at the origin.
    Engine::Rect Rect() const;
    Vector2 Size() const;
    // The rectangle this element is laid out in: the parent's Rect(), or an empty rectangle at
    // the origin when the parent is not a UI element.
    Engine::Rect ParentRect() const;
    // World positions of the corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> WorldCorners() const;

    // Applies the current layout to this element and all its descendants.
    void UpdateLayout();

  private:
    // The same, given the parent's rectangle: each element's is worked out once a pass, not once
    // for every element below it.
    void LayOutWithin(const Engine::Rect& parent);
    Engine::Rect RectWithin(const Engine::Rect& parent) const;
    Vector2 ReferencePoint(const Engine::Rect& parent) const;
    bool MovedDirectly() const;
    void ApplyOwnLayout() { ApplyOwnLayout(ParentRect()); }
    void ApplyOwnLayout(const Engine::Rect& parent);

    Vector2 _anchorMin{0.5f};
    Vector2 _anchorMax{0.5f};
    Vector2 _pivot{0.5f};
    Vector2 _sizeDelta{100.0f};
    Vector2 _anchoredPosition{0.0f};
    // What the last layout wrote, to tell a direct move or a reparenting from our own writes.
    Vector2 _appliedReference{0.0f};
    Vector3 _appliedLocalPosition{0.0f};
    const Transform* _appliedParent = nullptr;
};

}  // namespace Engine
