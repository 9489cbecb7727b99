#pragma once

#include <string>

namespace Engine {
class Camera;
class Canvas;
class World;
}  // namespace Engine

namespace OrventFramework {

// The framework's own canvases (dialogs, alerts): persistent, on the UI layer, fitted to the
// reference resolution, drawn in the framework's render mode with the camera it chooses.
class FrameworkCanvas final {
  public:
    FrameworkCanvas() = delete;

    static Engine::Canvas& Create(Engine::World& world, std::string name, int sortingOrder,
                                  int planeDistance);
    // Points the canvas at the chosen camera again: a new scene brings a new main camera.
    static void PointAtCamera(Engine::Canvas& canvas);
    // The framework camera when the framework asks for it, else the scene's main camera (the first
    // one drawn); null when there is none.
    static Engine::Camera* ChooseCamera(Engine::World& world);
};

}  // namespace OrventFramework
