#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/rect_transform.h"

namespace Engine {

class Canvas;
class GameObject;
class Graphic;
class World;

// What the canvases, canvas groups and masks above an element say about it.
struct UIInherited {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // The nearest GraphicRaycaster of the element's canvas chain is active and enabled.
    bool receivesInput = false;
    // Screen pixels; none when no RectMask clips the element.
    std::optional<Rect> clip;

    // With the settings on `object` itself folded in; `worldToScreen` is its root canvas's.
    UIInherited Below(const GameObject& object, const Matrix4& worldToScreen) const;
    // Everything from the root canvas above `object` down to `object` itself.
    static UIInherited At(const GameObject& object);
    bool TakesPointerAt(const Vector2& screenPoint) const;
};

// A graphic in drawing order with what it inherits and its corners on screen (bottom-left,
// top-left, top-right, bottom-right).
struct UITreeElement {
    Graphic* graphic = nullptr;
    UIInherited inherited;
    std::array<Vector2, 4> screenCorners{};
};

// One canvas that draws as a layer of its own, with its graphics in drawing order.
struct UITreeLayer {
    Canvas* canvas = nullptr;
    std::vector<UITreeElement> elements;
};

// The walk over every canvas of a world that drawing and pointer routing share, so both agree on
// what is where and what is on top. It refreshes every root canvas's layout first.
class UITree final {
  public:
    // Layers bottom to top.
    static std::vector<UITreeLayer> Collect(World& world);
    static std::array<Vector2, 4> ScreenCorners(const GameObject& object, const Matrix4& worldToScreen);
    static Rect Bounds(const std::array<Vector2, 4>& corners);
    // Inside the quad of `corners` (edges included); a collapsed quad contains nothing.
    static bool Contains(const std::array<Vector2, 4>& corners, const Vector2& point);

  private:
    static void CollectBelow(GameObject& object, const Matrix4& worldToScreen, const UIInherited& inherited,
                             UITreeLayer& layer);
};

}  // namespace Engine
