#pragma once

namespace Engine {
class World;
}

namespace Varnex {

class StoreCanvasBehavior;

// The store overlay, built hidden: the coin balance at the top and, on a rounded panel, the tool
// on offer, the quantity with its minus and plus buttons, the price line, Buy and a close button.
class StoreScreenBuilder final {
  public:
    static constexpr int SortingOrder = 26;

    static StoreCanvasBehavior& Build(Engine::World& world);
};

}  // namespace Varnex
