#pragma once

#include <iosfwd>

#include "app/command_line.h"

namespace Desktop {
struct DesktopOptions;
}
namespace Engine {
class World;
}

namespace Varnex {

// Times every screen a player sits through, in one run of the real game in a window: the daily
// panel, the menu, the level grid, the menu leaving for a level (as long as its Play button waits
// before the level is built), that level's build-up, play, the store, the pause screen, an advert
// card over the board and both result screens, `frames` frames each counted from the moment the
// screen is asked for (so its opening animation is in the figures), and the floor
// frame of the same size before and after them. Prints each screen's mean and 99th percentile
// and its ratio to the floor, then the peak resident memory beside that of a bare window
// measured the same way in a child process, and what the game itself adds. The game and loading
// scenes must be registered. With a screenshot path in `desktop`, each screen's last timed frame is
// written into that folder as SCREEN.png. The exit status: 0 after the run, 1 when it could not start.
int RunScreenBench(Engine::World& world, const Desktop::DesktopOptions& desktop, int frames,
                   std::ostream& out);

}  // namespace Varnex
