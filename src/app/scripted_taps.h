#pragma once

#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/world.h"

namespace Varnex {

// A tap the command line asks for: where, in window pixels from the top-left corner as a person
// sees the window, and in which frame.
struct ScriptedTap {
    Engine::Vector2 windowPoint{0.0f};
    int frame = 0;
};

// Presses and releases at the scripted points through the engine's input, as a player's finger
// would, so screenshots and checks can show any screen without a person at the window.
class ScriptedTaps final : public Engine::FrameListener {
  public:
    ScriptedTaps(Engine::World& world, std::vector<ScriptedTap> taps, Engine::Vector2 windowSize);
    ~ScriptedTaps() override;
    ScriptedTaps(const ScriptedTaps&) = delete;
    ScriptedTaps& operator=(const ScriptedTaps&) = delete;

    void OnFrame(Engine::FramePhase phase) override;

  private:
    Engine::World* _world;
    std::vector<ScriptedTap> _taps;
    Engine::Vector2 _windowSize;
};

}  // namespace Varnex
