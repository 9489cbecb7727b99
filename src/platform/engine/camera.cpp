/*
 * Converts between world space and screen pixels for an orthographic view, and builds the matrices
 * for drawing it. The pixel size gives the aspect and the aspect gives the half width, which the
 * projection and the point conversions share, so a picked point agrees with the drawn picture.
 * ScreenToWorldPoint reverses WorldToScreenPoint.
 */
#include "platform/engine/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Engine {
namespace {

struct Basis {
    Vector3 position;
    Vector3 right;
    Vector3 up;
    Vector3 forward;
};

// The axes come from the rotation alone, so the object's scale does not stretch distances measured
// along them.
Basis BasisOf(const Transform& transform) {
    const Quaternion rotation = transform.Rotation();
    return {transform.Position(), rotation * Vector3(1.0f, 0.0f, 0.0f), rotation * Vector3(0.0f, 1.0f, 0.0f),
            rotation * Vector3(0.0f, 0.0f, 1.0f)};
}

}  // namespace

Vector2 Camera::PixelSize() const {
    if (_targetSize) {
        return *_targetSize;
    }
    const ScreenInfo& screen = GetWorld().Screen();
    return {static_cast<float>(screen.width), static_cast<float>(screen.height)};
}

float Camera::Aspect() const {
    const Vector2 pixels = PixelSize();
    // A minimised window reports no height; a square view keeps the maths finite.
    return pixels.y > 0.0f ? pixels.x / pixels.y : 1.0f;
}

Matrix4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    const Matrix4 cameraToWorld =
        glm::translate(Matrix4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation());
    // After the inverse, points ahead of the camera have positive z; the flip makes it negative,
    // so a point 10 units ahead ends at z = -10.
    return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

Matrix4 Camera::ProjectionMatrix() const {
    const float halfWidth = HalfWidth();
    return glm::ortho(-halfWidth, halfWidth, -_orthographicSize, _orthographicSize, _nearClip, _farClip);
}

Ray Camera::ScreenPointToRay(const Vector2& screenPoint) const {
    const Basis basis = BasisOf(GetTransform());
    // With the near distance as z the ray starts on the near plane. Rays of one camera are
    // parallel: the screen point moves the origin, never the direction.
    return {ScreenToWorldPoint(Vector3(screenPoint, _nearClip)), basis.forward};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    const Basis basis = BasisOf(GetTransform());
    const Vector3 offset = worldPoint - basis.position;
    const Vector2 pixels = PixelSize();
    // Both x and y run from -1 to 1 across the view. With a half height of 5 on 200 by 100 pixels
    // the half width is 10, so a point 5 units to the right gives x = 0.5 and lands on pixel 150.
    const float x = glm::dot(offset, basis.right) / HalfWidth();
    const float y = glm::dot(offset, basis.up) / _orthographicSize;
    return {(x + 1.0f) * 0.5f * pixels.x, (y + 1.0f) * 0.5f * pixels.y, glm::dot(offset, basis.forward)};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
    const Basis basis = BasisOf(GetTransform());
    const Vector2 pixels = PixelSize();
    const float x = screenPoint.x / pixels.x * 2.0f - 1.0f;
    const float y = screenPoint.y / pixels.y * 2.0f - 1.0f;
    return basis.position + basis.right * (x * HalfWidth()) + basis.up * (y * _orthographicSize) +
           basis.forward * screenPoint.z;
}

std::vector<Camera*> Camera::AllInDepthOrder(const World& world) {
    std::vector<Camera*> cameras;
    for (Camera* camera : world.FindComponents<Camera>()) {
        if (camera->IsActiveAndEnabled()) {
            cameras.push_back(camera);
        }
    }
    // A stable sort keeps cameras of equal depth in the order the world listed them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    return cameras;
}

}  // namespace Engine
