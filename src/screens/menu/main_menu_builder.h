#pragma once

namespace Engine {
class World;
}

namespace Varnex {

class MainMenuBehavior;

// The main menu, built up and idle as the game scene opens: a drifting pattern behind two rounded
// hills that slide away, the title, the coin balance, Play, the level selection and the daily
// reward, and the settings gear with the three audio switches.
class MainMenuBuilder final {
  public:
    static constexpr int SortingOrder = 15;
    // Enough pattern cells for a screen twice as wide in proportion as the reference.
    static constexpr int PatternCells = 24;

    static MainMenuBehavior& Build(Engine::World& world);
};

}  // namespace Varnex
