#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Engine {

class Canvas;
class RectTransform;

// Something a canvas draws over its element's rectangle: the base of Image and Text. Only
// graphics take the pointer: an element without a raycast-target graphic is transparent to
// presses, and one with a fully transparent colour still catches them.
class Graphic : public Component {
  public:
    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // A multiplier a Selectable applies for its pressed or disabled look, leaving the colour the
    // game set alone.
    const Color& Tint() const { return _tint; }
    void SetTint(const Color& tint) { _tint = tint; }
    // Colour times tint, before the canvas groups' alpha.
    Color TintedColor() const;

    // The element's rectangle; graphics live only on UI objects.
    RectTransform& GetRectTransform() const;
    // The nearest canvas at or above the element, or null when it is not under one.
    Canvas* GetCanvas() const;

  protected:
    Graphic() = default;

  private:
    Color _color = Color::White();
    Color _tint = Color::White();
    bool _raycastTarget = true;
};

}  // namespace Engine
