#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace Engine {

class Camera;
class RectTransform;

// The root of a UI tree, or a nested canvas inside one. A root canvas sizes its rectangle from the
// screen and its CanvasScaler and places it: an overlay canvas maps canvas units straight onto
// screen pixels; a camera canvas stands planeDistance in front of its camera, facing it and
// filling its view, so its elements have world positions that camera (and the board under it)
// shares. A camera canvas without a camera behaves as an overlay.
//
// Draw and pointer order: overlay canvases above camera canvases, then ascending sortingOrder,
// then hierarchy order. A nested canvas draws within its parent's order unless overrideSorting
// gives it its own sortingOrder; it takes render mode, camera and scale from the root.
// Disabling a canvas hides its whole subtree.
class Canvas final : public Component {
  public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

    RenderMode GetRenderMode() const { return _renderMode; }
    void SetRenderMode(RenderMode mode);
    Camera* WorldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(Camera* camera);
    float PlaneDistance() const { return _planeDistance; }
    void SetPlaneDistance(float distance);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool overrideSorting) { _overrideSorting = overrideSorting; }

    bool IsRootCanvas() const;
    // The canvas at the top of this one's chain (itself for a root).
    const Canvas& RootCanvas() const;
    // True when this canvas draws as a layer of its own: a root, or nested with overrideSorting.
    bool IsSortingRoot() const;
    // The sorting order the canvas draws with: its own when it is a sorting root, else its
    // parent layer's.
    int EffectiveSortingOrder() const;
    // True when the root is camera space with a camera set.
    bool UsesCamera() const;
    // The camera the root canvas renders with, or null for overlay canvases.
    Camera* RenderCamera() const;

    // Screen pixels per canvas unit (from the root's CanvasScaler; 1 without one).
    float ScaleFactor() const;
    // The pixel area the root canvas covers: the world's screen, or its camera's pixel area.
    Vector2 ScreenSize() const;
    // Between world positions and screen pixels through the root canvas plane.
    Matrix4 WorldToScreenMatrix() const;
    Vector2 WorldToScreenPoint(const Vector3& worldPoint) const;
    Vector3 ScreenToWorldPoint(const Vector2& screenPoint) const;

    // Sizes and places the root canvas for the current screen, camera and scaler, then lays out
    // every element below it. The UI runs it every frame; it is safe to call at any time.
    void RefreshLayout();

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    const Canvas* ParentCanvas() const;
    RectTransform& OwnRect() const;
    void PlaceOverCamera(const Camera& camera, const Vector2& screen, float scale) const;

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> _worldCamera;
    float _planeDistance = 100.0f;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
};

}  // namespace Engine
