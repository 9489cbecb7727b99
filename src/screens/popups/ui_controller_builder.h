#pragma once

namespace Engine {
class World;
}

namespace Varnex {

class UIController;

// The legacy controller's canvas: its panels are built hidden (the game's own screens are what the
// player sees) and appear only when something calls the controller.
class UIControllerBuilder final {
  public:
    static constexpr float NoThanksAppearDelay = 2.0f;
    static constexpr int SortingOrder = 40;

    static UIController& Build(Engine::World& world);
};

}  // namespace Varnex
