#pragma once

#include <optional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Engine {

class World;

// An orthographic camera. It looks along its object's local +z with local +y up the screen and
// local +x to the right (an object turned by Euler (90, 0, 0) looks straight down with +z world
// up the screen). It sees orthographicSize world units above and below its centre and as much
// sideways as its pixel area's aspect allows. Screen points are pixels with the origin at the
// bottom-left; their z is the distance in front of the camera.
class Camera final : public Component {
  public:
    // What the camera clears before drawing: its clear colour and depth, or only depth, so it draws
    // over the cameras before it (an overlay camera).
    enum class ClearFlags { SolidColor, DepthOnly };

    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float halfHeight) { _orthographicSize = halfHeight; }
    float NearClip() const { return _nearClip; }
    void SetNearClip(float distance) { _nearClip = distance; }
    float FarClip() const { return _farClip; }
    void SetFarClip(float distance) { _farClip = distance; }
    const Color& ClearColor() const { return _clearColor; }
    void SetClearColor(const Color& color) { _clearColor = color; }
    ClearFlags GetClearFlags() const { return _clearFlags; }
    void SetClearFlags(ClearFlags flags) { _clearFlags = flags; }
    // Cameras draw in ascending depth; a later camera draws over an earlier one.
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    // Bit n set: objects on layer n are drawn.
    int CullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }
    bool Sees(int layer) const { return layer >= 0 && layer < 32 && ((_cullingMask >> layer) & 1) != 0; }

    // The pixel area drawn into: the world's screen unless a target size (a texture) is set.
    void SetTargetSize(const Vector2& pixels) { _targetSize = pixels; }
    void ClearTargetSize() { _targetSize.reset(); }
    Vector2 PixelSize() const;
    // Width over height of the pixel area.
    float Aspect() const;

    // World to the renderer's view space (right-handed, looking down -z) and view to clip space.
    // The view flips z against the world, so front faces appear with reversed winding.
    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;

    // The ray from the near plane through the screen point, along the view direction.
    Ray ScreenPointToRay(const Vector2& screenPoint) const;
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;

    // The world's active, enabled cameras in drawing order (ascending depth, creation order among
    // equals).
    static std::vector<Camera*> AllInDepthOrder(const World& world);

  private:
    float HalfWidth() const { return _orthographicSize * Aspect(); }

    float _orthographicSize = 5.0f;
    float _nearClip = 0.3f;
    float _farClip = 1000.0f;
    Color _clearColor = Color::Black();
    ClearFlags _clearFlags = ClearFlags::SolidColor;
    float _depth = 0.0f;
    int _cullingMask = -1;
    std::optional<Vector2> _targetSize;
};

}  // namespace Engine
