#pragma once

#include "level_tool_options.h"

namespace VarnexTools {

// `stats FILE`: the difficulty curve. Deals every level (or one) as a load would and plays each
// deal twice without tools, once with the solver, which sees every tile, and once with the
// player-like bot, which sees only what a player sees; prints per level the tiles, layers and
// kinds and both win rates, and draws both curves into the PNG named by --out. Exits 1 when the
// solver wins a level in fewer than the required share of its deals or the bot's rate on a level
// drops more than MaxDip points below both its neighbours: a wall in the curve.
class StatsCommand final {
  public:
    static constexpr double MaxDip = 15.0;
    static constexpr const char* DefaultPlot = "level_curve.png";

    static int Run(const LevelToolOptions& options);
};

}  // namespace VarnexTools
