#pragma once

#include "platform/engine/camera.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"

namespace OrventFramework {

// Owns the framework camera: an orthographic camera on the UI layer that draws the framework's
// canvases over whatever the scene's cameras drew, and survives scene loads.
class CameraManager final : public Engine::WorldService {
  public:
    static constexpr const char* ObjectName = "FMCamera";
    static constexpr int UILayer = 5;

    static CameraManager& Instance();
    explicit CameraManager(Engine::World& world);

    // Null once the camera object was destroyed.
    Engine::Camera* FMCamera() const { return _camera.Get(); }
    void SetFMCamera(Engine::Camera* camera);

  private:
    Engine::Ref<Engine::Camera> _camera;
};

}  // namespace OrventFramework
