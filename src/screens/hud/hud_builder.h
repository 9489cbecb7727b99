#pragma once

#include <vector>

namespace Engine {
class Camera;
class GameObject;
class Image;
class World;
}  // namespace Engine

namespace Varnex {

class GameCanvasBehavior;

// Builds the HUD of the game scene: the overlay canvas with the level label, the pause button,
// the tool buttons and the tap receiver over the board, and the slot bar on a canvas of the board
// camera, so the slots have world positions that camera sees above the board. Both canvases start
// hidden, as the HUD is shown when a level starts.
class HudBuilder final {
  public:
    struct Result {
        GameCanvasBehavior& hud;
        // The slot markers in bar order.
        std::vector<Engine::Image*> slots;
        // A transparent element stretched over the board, under every other HUD element; the
        // board's tap handler goes on it.
        Engine::GameObject& tapReceiver;
    };

    static constexpr int SlotCount = 7;
    static constexpr int SortingOrder = 10;

    static Result Build(Engine::World& world, Engine::Camera& boardCamera);
};

}  // namespace Varnex
