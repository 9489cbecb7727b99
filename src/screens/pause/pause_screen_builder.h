#pragma once

namespace Engine {
class World;
}

namespace Varnex {

class GamePauseCanvasBehavior;

// The pause overlay, built hidden: a dimmed backdrop with the title, Resume, Replay and Home, the
// three audio switches and the coin balance at the top.
class PauseScreenBuilder final {
  public:
    static constexpr int SortingOrder = 25;

    static GamePauseCanvasBehavior& Build(Engine::World& world);
};

}  // namespace Varnex
