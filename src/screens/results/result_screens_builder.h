#pragma once

namespace Engine {
class World;
}

namespace Varnex {

// Builds the level complete and level failed screens of the game scene, both hidden: a dimmed
// backdrop over the whole screen with a rounded panel holding the title and the buttons.
class ResultScreensBuilder final {
  public:
    static constexpr int SortingOrder = 30;

    static void Build(Engine::World& world);
};

}  // namespace Varnex
