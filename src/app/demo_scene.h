#pragma once

#include <string_view>

namespace Engine {
class World;
}

namespace Varnex {

inline constexpr std::string_view DemoSceneName = "demo";

// A small scene that shows the engine at work: three tiles turning on tweens under a camera that
// looks straight down, a ray from the screen's centre that picks the tile under it, and a button on
// an overlay canvas that makes the tiles jump. With `selfDriving` the scene presses its own button
// through the input path after a second, so a run with no window still exercises every piece.
void RegisterDemoScene(Engine::World& world, int index, bool selfDriving);

}  // namespace Varnex
