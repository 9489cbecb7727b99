#pragma once

#include "level_tool_options.h"

namespace VarnexTools {

// `solve FILE`: deals every level (or one) as a load would and searches each deal for a win
// without tools; prints per level the share won, the share the search could not settle within its
// node budget, the mean search time and the mean nodes. Exits 1 when a level is won in fewer than
// the required share of its deals.
class SolveCommand final {
  public:
    static int Run(const LevelToolOptions& options);
};

}  // namespace VarnexTools
