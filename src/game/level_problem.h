#pragma once

#include <string>

namespace Varnex {

// One thing wrong with the level content: which level (or -1 for the file or the kinds) and what.
struct LevelProblem {
    int levelId = -1;
    std::string what;

    // "level 12: layer 1 has 5 rows, expected 6", or just the detail when no level is concerned.
    std::string Text() const;
};

}  // namespace Varnex
