/*
 * Creates the framework's root canvases and picks the camera they render with. Create applies the
 * configured render mode, keeps the canvas across scene loads and assigns a first camera; callers
 * use PointAtCamera to choose again later.
 */
#include "framework/dialogs/framework_canvas.h"

#include <utility>
#include <vector>

#include "framework/bootstrap/framework_config.h"
#include "framework/services/camera_manager.h"
#include "framework/services/canvas_fix.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/ui_kit.h"
#include "platform/engine/world.h"

namespace OrventFramework {

Engine::Canvas& FrameworkCanvas::Create(Engine::World& world, std::string name, int sortingOrder,
                                        int planeDistance) {
    const FrameworkConfig& config = FrameworkConfig::Get();
    auto& canvas = Engine::UIKit::RootCanvas(world, std::move(name), {.sortingOrder = sortingOrder});
    Engine::GameObject& object = canvas.GetGameObject();
    object.SetLayer(CameraManager::UILayer);
    object.DontDestroyOnLoad();
    // Any configured mode other than ScreenSpaceCamera becomes an overlay.
    canvas.SetRenderMode(config.RenderMode == FrameworkRenderMode::ScreenSpaceCamera
                             ? Engine::Canvas::RenderMode::ScreenSpaceCamera
                             : Engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas.SetPlaneDistance(static_cast<float>(planeDistance));
    object.AddComponent<CanvasFix>();
    PointAtCamera(canvas);
    return canvas;
}

// The choice may be null, in which case the canvas is left without a camera until the next call.
void FrameworkCanvas::PointAtCamera(Engine::Canvas& canvas) {
    canvas.SetWorldCamera(ChooseCamera(canvas.GetWorld()));
}

Engine::Camera* FrameworkCanvas::ChooseCamera(Engine::World& world) {
    // The configured framework camera takes precedence, and scene cameras are then not looked at.
    if (FrameworkConfig::Get().UseFMCamera) {
        return CameraManager::Instance().FMCamera();
    }
    const std::vector<Engine::Camera*> cameras = Engine::Camera::AllInDepthOrder(world);
    // The list is in depth order, so its front is the camera drawn first.
    return cameras.empty() ? nullptr : cameras.front();
}

}  // namespace OrventFramework
