/*
 * Sizes and places a root canvas so that its local units map onto screen pixels, and converts
 * points between world and screen through that plane. Render mode, camera and scale are read from
 * the root, found by climbing the parent canvases, so a nested canvas answers with the root's
 * values. Setters that affect placement go through RefreshLayout, which on a root chooses overlay
 * or camera placement before laying out the tree. The conversions use the rectangle as it was last
 * placed.
 */
#include "platform/engine/ui/canvas.h"

#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/canvas_scaler.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/world.h"

namespace Engine {

void Canvas::SetRenderMode(RenderMode mode) {
    _renderMode = mode;
    RefreshLayout();
}

void Canvas::SetWorldCamera(Camera* camera) {
    _worldCamera = camera != nullptr ? RefTo(*camera) : Ref<Camera>();
    RefreshLayout();
}

void Canvas::SetPlaneDistance(float distance) {
    _planeDistance = distance;
    RefreshLayout();
}

bool Canvas::IsRootCanvas() const {
    return ParentCanvas() == nullptr;
}

const Canvas& Canvas::RootCanvas() const {
    const Canvas* root = this;
    while (const Canvas* above = root->ParentCanvas()) {
        root = above;
    }
    return *root;
}

bool Canvas::IsSortingRoot() const {
    return _overrideSorting || IsRootCanvas();
}

int Canvas::EffectiveSortingOrder() const {
    const Canvas* canvas = this;
    // Ends at the root at the latest, since a root is a sorting root; until then ParentCanvas is
    // not null.
    while (!canvas->IsSortingRoot()) {
        canvas = canvas->ParentCanvas();
    }
    return canvas->_sortingOrder;
}

bool Canvas::UsesCamera() const {
    const Canvas& root = RootCanvas();
    return root._renderMode == RenderMode::ScreenSpaceCamera && root._worldCamera != nullptr;
}

Camera* Canvas::RenderCamera() const {
    return UsesCamera() ? RootCanvas()._worldCamera.Get() : nullptr;
}

float Canvas::ScaleFactor() const {
    const auto* scaler = RootCanvas().GetGameObject().GetComponent<CanvasScaler>();
    return scaler != nullptr && scaler->Enabled() ? scaler->ScaleFactorFor(ScreenSize()) : 1.0f;
}

Vector2 Canvas::ScreenSize() const {
    if (const Camera* camera = RenderCamera()) {
        return camera->PixelSize();
    }
    const ScreenInfo& screen = GetWorld().Screen();
    return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

// The root rectangle's local space is canvas units around the screen centre, so pixels are that
// point scaled and shifted by half the screen.
Matrix4 Canvas::WorldToScreenMatrix() const {
    const Canvas& root = RootCanvas();
    const float scale = root.ScaleFactor();
    const Vector2 halfScreen = root.ScreenSize() * 0.5f;
    // The scale applies first, then the shift: on a 1080x1920 screen at scale 2, local (100, 0)
    // becomes (200, 0), then (740, 960).
    const Matrix4 toPixels =
        glm::scale(glm::translate(Matrix4(1.0f), Vector3(halfScreen, 0.0f)), Vector3(scale));
    return toPixels * glm::inverse(root.OwnRect().LocalToWorldMatrix());
}

Vector2 Canvas::WorldToScreenPoint(const Vector3& worldPoint) const {
    return Vector2(WorldToScreenMatrix() * Vector4(worldPoint, 1.0f));
}

Vector3 Canvas::ScreenToWorldPoint(const Vector2& screenPoint) const {
    const Canvas& root = RootCanvas();
    // Undoes the shift before the scale, the reverse of WorldToScreenMatrix; z = 0 keeps the
    // result on the canvas plane.
    const Vector2 local = (screenPoint - root.ScreenSize() * 0.5f) / root.ScaleFactor();
    return root.OwnRect().TransformPoint(Vector3(local, 0.0f));
}

void Canvas::RefreshLayout() {
    RectTransform& own = OwnRect();
    if (IsRootCanvas()) {
        const Vector2 screen = ScreenSize();
        const float scale = ScaleFactor();
        const auto* scaler = GetGameObject().GetComponent<CanvasScaler>();
        const Vector2 layout =
            scaler != nullptr && scaler->Enabled() ? scaler->LayoutSizeFor(screen) : screen;
        // A centred pivot puts the local origin at mid-screen, which the half-screen shift in the
        // conversions relies on.
        own.SetPivot(Vector2(0.5f));
        // Pixels to canvas units: 2160 pixels at scale 2 give 1080 units, which an overlay's local
        // scale enlarges back to 2160.
        own.SetSizeDelta(layout / scale);
        if (const Camera* camera = RenderCamera()) {
            PlaceOverCamera(*camera, screen, scale);
        } else {
            own.SetPosition(Vector3(screen * 0.5f, 0.0f));
            own.SetRotation(Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
            own.SetLocalScale(Vector3(scale));
        }
    }
    own.UpdateLayout();
}

void Canvas::Awake() {
    // Any world with a canvas routes pointer input to it.
    GetWorld().Service<EventSystem>();
    RefreshLayout();
}

void Canvas::OnEnable() {
    RefreshLayout();
}

const Canvas* Canvas::ParentCanvas() const {
    // The search starts at the parent because it includes the object it is called on; otherwise a
    // canvas would find itself and RootCanvas would not end.
    const Transform* parent = GetTransform().Parent();
    return parent != nullptr ? parent->GetGameObject().GetComponentInParent<Canvas>() : nullptr;
}

RectTransform& Canvas::OwnRect() const {
    RectTransform* rect = GetGameObject().GetRectTransform();
    assert(rect != nullptr && "a canvas belongs on a UI object");
    return *rect;
}

// Facing the camera at the plane distance, one canvas unit covering `scale` of the camera's pixels.
void Canvas::PlaceOverCamera(const Camera& camera, const Vector2& screen, float scale) const {
    RectTransform& own = OwnRect();
    const Transform& eye = camera.GetTransform();
    const Quaternion facing = eye.Rotation();
    // The orthographic size is half the view's height: 5 over 1000 pixels gives 0.01 world units
    // per pixel, and scale 2 makes a canvas unit 0.02. A zero height falls back to 1 instead of
    // dividing by it.
    const float worldPerPixel = screen.y > 0.0f ? 2.0f * camera.OrthographicSize() / screen.y : 1.0f;
    own.SetPosition(eye.Position() + facing * Vector3(0.0f, 0.0f, _planeDistance));
    own.SetRotation(facing);
    own.SetLocalScale(Vector3(worldPerPixel * scale));
}

}  // namespace Engine
