#pragma once

#include <string_view>

namespace Engine {
class World;
}

namespace Varnex {

inline constexpr std::string_view FrameBenchSceneName = "frame-bench";

// A scene standing for a busy level, for timing the renderer: 300 tiles in 5 layers under a
// camera looking straight down, a tile flying into the bar every 0.5 s, the bar's tiles vanishing
// in threes and going back to the board so the scene never runs dry, a confetti burst every 3 s
// and a full-screen HUD with texts, emoji icons and rounded panels. Engine objects only.
void RegisterFrameBenchScene(Engine::World& world, int index);

}  // namespace Varnex
