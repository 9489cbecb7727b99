#pragma once

#include "level_tool_options.h"

namespace VarnexTools {

// `preview FILE --level N --out FILE.png`: builds one deal of the level on the real board (camera,
// pools, build routine) in game time, then draws a single frame with the desktop renderer and
// writes it. Runs offscreen: SDL_VIDEODRIVER=offscreen, or under Xvfb.
class PreviewCommand final {
  public:
    static int Run(const LevelToolOptions& options);
};

}  // namespace VarnexTools
