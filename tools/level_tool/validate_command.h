#pragma once

#include "level_tool_options.h"

namespace VarnexTools {

// `validate FILE`: the content rules the game needs and a layout of its own for every level; one
// line per problem, each naming its level; exit 0 only when there is none.
class ValidateCommand final {
  public:
    static int Run(const LevelToolOptions& options);
};

}  // namespace VarnexTools
