#pragma once

namespace Engine {
class World;
}

namespace Varnex {

// Readies what every object of the game scene reads from its first moment: the progress store
// with its values loaded, then the economy settings. Called before the scene's objects are built;
// calling it again changes nothing.
class ModuleInitialiser final {
  public:
    static void Init(Engine::World& world);
};

}  // namespace Varnex
