#pragma once

#include "platform/engine/math.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/world.h"

namespace Varnex {

// What the board tells the screens around it (world.Service<BoardEvents>()): the board decides
// when taps may reach it again and when a level is lost or won, and the HUD and the result screens
// listen. Keeping these as notifications lets the puzzle core run and be tested without any screen.
class BoardEvents final : public Engine::WorldService {
  public:
    explicit BoardEvents(Engine::World& /*world*/) {}

    // The HUD's input switch: false while an animation of the board runs, true once it is over.
    Engine::MulticastEvent<bool> inputEnabled;
    // The bar is full, nothing is in flight and the last landing matched nothing.
    Engine::MulticastEvent<> levelFailed;
    // Board and bar are empty; raised half a second after the confetti.
    Engine::MulticastEvent<> levelCompleted;
    // A level (its id in the database) is dealt and starts building: a first play, a replay or the
    // next level.
    Engine::MulticastEvent<int> levelLoaded;
    // A triple vanished from the bar: where its middle tile stood in the world, and the coins the
    // match paid (0 for none), so the effects around the board can show it.
    Engine::MulticastEvent<Engine::Vector3, int> tripleCleared;
};

}  // namespace Varnex
