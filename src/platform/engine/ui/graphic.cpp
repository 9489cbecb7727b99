/*
 * Combines a graphic's own colour with its tint and looks up the rectangle and canvas it belongs
 * to.
 */
#include "platform/engine/ui/graphic.h"

#include <cassert>

#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/canvas.h"

namespace Engine {

Color Graphic::TintedColor() const {
    // Multiplied per channel, alpha included: alpha 0.5 under a tint alpha of 0.5 gives 0.25.
    return {_color.r * _tint.r, _color.g * _tint.g, _color.b * _tint.b, _color.a * _tint.a};
}

RectTransform& Graphic::GetRectTransform() const {
    RectTransform* rect = GetGameObject().GetRectTransform();
    assert(rect != nullptr && "graphics belong on UI objects");
    return *rect;
}

Canvas* Graphic::GetCanvas() const {
    return GetGameObject().GetComponentInParent<Canvas>();
}

}  // namespace Engine
