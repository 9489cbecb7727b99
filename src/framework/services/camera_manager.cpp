/*
 * Builds a persistent orthographic camera when the service is constructed and keeps a reference to
 * it that callers can replace or clear.
 */
#include "framework/services/camera_manager.h"

#include "framework/bootstrap/framework_config.h"
#include "framework/utility/debug.h"
#include "platform/engine/game_object.h"

namespace OrventFramework {

CameraManager& CameraManager::Instance() {
    return Engine::World::Current().Service<CameraManager>();
}

CameraManager::CameraManager(Engine::World& world) {
    Engine::GameObject& object = world.CreateObject(ObjectName);
    object.DontDestroyOnLoad();
    object.GetTransform().SetLocalPosition({0.0f, 1.0f, -10.0f});
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.SetClearFlags(Engine::Camera::ClearFlags::DepthOnly);
    // The mask has one bit per layer, so layer 5 gives 1 << 5 = 32 and the camera draws that layer
    // alone.
    camera.SetCullingMask(1 << UILayer);
    // Canvas units are pixels at the reference resolution; the camera shows 100 of them per world unit.
    camera.SetOrthographicSize(FrameworkConfig::Get().ReferenceResolution.y / 100.0f * 0.5f);
    camera.SetFarClip(300.0f);
    camera.SetDepth(static_cast<float>(FrameworkConfig::Get().FMCameraDepth));
    _camera = Engine::RefTo(camera);
    Utility::Debug::LogFM("CameraManager init");
}

void CameraManager::SetFMCamera(Engine::Camera* camera) {
    _camera = camera != nullptr ? Engine::RefTo(*camera) : Engine::Ref<Engine::Camera>();
}

}  // namespace OrventFramework
