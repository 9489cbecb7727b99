#pragma once

#include <string_view>

namespace Engine {
class World;
}

namespace Varnex {

inline constexpr std::string_view LoadingSceneName = "loading";

// The first scene: the game's title over a row of tiles and the loading bar, with the loader
// that starts the SDK and then opens the game scene.
void RegisterLoadingScene(Engine::World& world, int index, int gameSceneIndex);

}  // namespace Varnex
