#pragma once

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Varnex {

class LevelSelectionBehavior;

// The level selection, built hidden: a title, a scroll view whose content holds the grid of level
// cells, and Back. Also registers the pool of level cells the grid takes its cells from.
class LevelSelectionBuilder final {
  public:
    static constexpr int SortingOrder = 16;
    static constexpr int InitialCells = 40;

    static LevelSelectionBehavior& Build(Engine::World& world);
    // One cell: a rounded tile with the level number, a lock and a current-level ring.
    static Engine::GameObject& BuildCell(Engine::World& world);
};

}  // namespace Varnex
