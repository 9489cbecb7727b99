#pragma once

#include <memory>
#include <string_view>

namespace Engine {
class World;
}

namespace Varnex {

class LevelDatabase;

inline constexpr std::string_view GameSceneName = "game";

// Loads the level database and registers the game scene under `index`: the board camera with its
// confetti, the board and slot bar controllers, the game flow, the HUD, the result screens and the
// other screens. False, with the reason logged, when the level database cannot be read; the game
// cannot start without it.
bool RegisterGameScene(Engine::World& world, int index);
// The same with a level database at hand (tests, tools).
void RegisterGameScene(Engine::World& world, int index, std::shared_ptr<const LevelDatabase> levels);

}  // namespace Varnex
