#pragma once

#include <functional>
#include <iosfwd>

#include "app/command_line.h"

namespace Engine {
class World;
}

namespace Varnex {

// Plays the real game scene with a bot, as fast as the engine clock can be advanced: it searches the
// board and bar it sees for a pick order that clears the level and taps those tiles through the
// board camera (the same input path as a player's tap); with no win in sight it picks greedily and
// uses the tools when it is stuck. It moves from level to level through the result screens. Prints one line
// per level and a closing summary with the game seconds played per wall second. The game scene must be
// registered. Answers the process exit status: 0 once every level was played, 1 when the run
// could not start or a level got stuck (a wait that ran out, or a level over before a tap of the
// bot's own), which ends the run.
//
// Each frame goes through `step`, which advances the game by `seconds` (headless: the world's tick;
// in a window: a whole drawn frame) and answers false once the run must stop; `inPlay` marks the
// frames in which a level's board takes taps, the ones a benchmark of play measures. A stopped run
// reports the level it was in as stopped.
using AutoplayStep = std::function<bool(float seconds, bool inPlay)>;
int RunAutoplay(Engine::World& world, const LaunchOptions& options);
int RunAutoplay(Engine::World& world, const LaunchOptions& options, std::ostream& out);
int RunAutoplay(Engine::World& world, const LaunchOptions& options, std::ostream& out, AutoplayStep step);

}  // namespace Varnex
