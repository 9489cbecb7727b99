/*
 * Flattens the canvas hierarchy into sorted layers of graphics. Collect refreshes the layouts,
 * then starts one depth-first walk for each canvas that sorts on its own. The walk hands a
 * UIInherited down by value, each object folding in its own settings through Below, so siblings
 * cannot affect each other. At rebuilds the same state for a single object by folding its chain of
 * parents from the top. The corner helpers give drawing and hit tests the same screen geometry.
 */
#include "platform/engine/ui/ui_tree.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/rect_mask.h"
#include "platform/engine/world.h"

namespace Engine {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    const Vector2 min = glm::max(a.Min(), b.Min());
    // Raising max to at least min turns separate rectangles into an empty one, not one of negative
    // size: x ranges 0..10 and 20..30 give 20..20. The result is still a clip, one that hides
    // everything, unlike no clip at all.
    const Vector2 max = glm::max(glm::min(a.Max(), b.Max()), min);
    return Rect::FromMinMax(min, max);
}

// Positive when `point` lies left of the line from a to b, negative to its right, zero on it. The
// value is twice the signed area of the triangle.
float Cross(const Vector2& a, const Vector2& b, const Vector2& point) {
    const Vector2 edge = b - a;
    const Vector2 toPoint = point - a;
    return edge.x * toPoint.y - edge.y * toPoint.x;
}

// The canvas that starts a layer: hidden with its subtree when it, or a canvas above it, is off.
bool ShowsAsLayer(const Canvas& canvas) {
    if (!canvas.IsSortingRoot()) {
        return false;
    }
    // The whole chain has to be checked here, because a canvas with its own layer is not reached
    // by the walk of the canvas above it.
    for (const Transform* at = canvas.GetTransform().Parent(); at != nullptr; at = at->Parent()) {
        const auto* above = at->GetGameObject().GetComponent<Canvas>();
        if (above != nullptr && !above->Enabled()) {
            return false;
        }
    }
    return true;
}

// Overlay canvases above camera canvases, then by sorting order; hierarchy order among equals.
bool DrawsBelow(const UITreeLayer& a, const UITreeLayer& b) {
    const bool aOverlay = !a.canvas->UsesCamera();
    const bool bOverlay = !b.canvas->UsesCamera();
    if (aOverlay != bOverlay) {
        // The layers differ in kind here, so `a` is below exactly when `b` is the overlay.
        return bOverlay;
    }
    return a.canvas->EffectiveSortingOrder() < b.canvas->EffectiveSortingOrder();
}

}  // namespace

UIInherited UIInherited::Below(const GameObject& object, const Matrix4& worldToScreen) const {
    UIInherited next = *this;
    const auto* canvas = object.GetComponent<Canvas>();
    if (const auto* raycaster = object.GetComponent<GraphicRaycaster>();
        canvas != nullptr && raycaster != nullptr) {
        // Assigned, not combined: the nearest canvas with a raycaster decides, and can turn input
        // back on below one that turned it off. A raycaster without a canvas on the same object is
        // ignored.
        next.receivesInput = raycaster->IsActiveAndEnabled();
    }
    if (const auto* group = object.GetComponent<CanvasGroup>();
        group != nullptr && group->IsActiveAndEnabled()) {
        // The reset has to precede the group's own values. Under a parent alpha of 0.5, a group of
        // 0.8 gives 0.4, or 0.8 when it ignores its parents. The clip and receivesInput pass
        // through either way.
        if (group->IgnoreParentGroups()) {
            next.alpha = 1.0f;
            next.interactable = true;
            next.blocksRaycasts = true;
        }
        next.alpha *= group->Alpha();
        next.interactable = next.interactable && group->Interactable();
        next.blocksRaycasts = next.blocksRaycasts && group->BlocksRaycasts();
    }
    if (const auto* mask = object.GetComponent<RectMask>(); mask != nullptr && mask->IsActiveAndEnabled()) {
        // The clip is axis-aligned, so a rotated mask clips to the bounds of its corners.
        const Rect bounds = UITree::Bounds(UITree::ScreenCorners(object, worldToScreen));
        next.clip = next.clip ? Intersect(*next.clip, bounds) : bounds;
    }
    return next;
}

UIInherited UIInherited::At(const GameObject& object) {
    std::vector<const GameObject*> chain;
    bool masked = false;
    for (const Transform* at = &object.GetTransform(); at != nullptr; at = at->Parent()) {
        chain.push_back(&at->GetGameObject());
        masked = masked || at->GetGameObject().GetComponent<RectMask>() != nullptr;
    }
    // Only a mask needs the screen mapping, and controls ask this every frame.
    const auto* canvas = masked ? object.GetComponentInParent<Canvas>() : nullptr;
    // The identity is never read: Below uses the matrix only for a mask, and without a canvas
    // there is no mapping to apply.
    const Matrix4 worldToScreen = canvas != nullptr ? canvas->WorldToScreenMatrix() : Matrix4(1.0f);
    UIInherited inherited;
    // The chain was gathered from the object upwards and is folded from the top down, since
    // ignoring parent groups and the raycaster override depend on what came before.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        inherited = inherited.Below(**it, worldToScreen);
    }
    return inherited;
}

bool UIInherited::TakesPointerAt(const Vector2& screenPoint) const {
    // Tests only the inherited state, so the element's own shape has to be checked separately.
    // `interactable` plays no part: an element that is not interactable can still take the
    // pointer.
    return receivesInput && blocksRaycasts && (!clip || clip->Contains(screenPoint));
}

std::vector<UITreeLayer> UITree::Collect(World& world) {
    const std::vector<Canvas*> canvases = world.FindComponents<Canvas>();
    // Finish every root before any corners are read, or layers would mix old and new positions.
    for (Canvas* canvas : canvases) {
        if (canvas->IsRootCanvas()) {
            canvas->RefreshLayout();
        }
    }
    std::vector<UITreeLayer> layers;
    for (Canvas* canvas : canvases) {
        if (!ShowsAsLayer(*canvas)) {
            continue;
        }
        UITreeLayer& layer = layers.emplace_back();
        layer.canvas = canvas;
        const Transform* parent = canvas->GetTransform().Parent();
        // Starts from the parent because CollectBelow folds in the canvas's own object. Starting
        // at the canvas would apply its group twice, turning an alpha of 0.5 into 0.25.
        const UIInherited above =
            parent != nullptr ? UIInherited::At(parent->GetGameObject()) : UIInherited{};
        CollectBelow(canvas->GetGameObject(), canvas->WorldToScreenMatrix(), above, layer);
    }
    // Stable, so that layers which compare equal keep the order FindComponents gave.
    std::stable_sort(layers.begin(), layers.end(), DrawsBelow);
    return layers;
}

std::array<Vector2, 4> UITree::ScreenCorners(const GameObject& object, const Matrix4& worldToScreen) {
    std::array<Vector2, 4> corners{};
    const RectTransform* rect = object.GetRectTransform();
    if (rect == nullptr) {
        return corners;
    }
    const std::array<Vector3, 4> world = rect->WorldCorners();
    for (std::size_t i = 0; i < corners.size(); ++i) {
        corners[i] = Vector2(worldToScreen * Vector4(world[i], 1.0f));
    }
    return corners;
}

Rect UITree::Bounds(const std::array<Vector2, 4>& corners) {
    Vector2 min = corners[0];
    Vector2 max = corners[0];
    for (const Vector2& corner : corners) {
        min = glm::min(min, corner);
        max = glm::max(max, corner);
    }
    return Rect::FromMinMax(min, max);
}

bool UITree::Contains(const std::array<Vector2, 4>& corners, const Vector2& point) {
    bool anyPositive = false;
    bool anyNegative = false;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Inside a convex quad the point is on the same side of all four edges. Either side will
        // do, so mirrored elements work too, and a zero, on an edge, rules nothing out.
        const float side = Cross(corners[i], corners[(i + 1) % corners.size()], point);
        anyPositive = anyPositive || side > 0.0f;
        anyNegative = anyNegative || side < 0.0f;
    }
    // When all corners coincide every side is zero and any point would pass, so a quad without
    // area is refused.
    const float area = Cross(corners[0], corners[1], corners[2]) + Cross(corners[0], corners[2], corners[3]);
    return area != 0.0f && !(anyPositive && anyNegative);
}

void UITree::CollectBelow(GameObject& object, const Matrix4& worldToScreen, const UIInherited& inherited,
                          UITreeLayer& layer) {
    if (!object.ActiveSelf()) {
        return;
    }
    if (const auto* canvas = object.GetComponent<Canvas>(); canvas != nullptr && canvas != layer.canvas) {
        // A switched-off canvas hides its subtree; one with its own sorting is a layer of its own.
        if (!canvas->Enabled() || canvas->OverrideSorting()) {
            return;
        }
    }
    // Includes the object's own group and mask, so both apply to graphics on that same object as
    // well as to its children.
    const UIInherited here = inherited.Below(object, worldToScreen);
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        // A disabled graphic drops only itself; the children below are still visited.
        if (graphic != nullptr && graphic->Enabled()) {
            layer.elements.push_back({graphic, here, ScreenCorners(object, worldToScreen)});
        }
    }
    for (Transform* child : object.GetTransform().Children()) {
        CollectBelow(child->GetGameObject(), worldToScreen, here, layer);
    }
}

}  // namespace Engine
