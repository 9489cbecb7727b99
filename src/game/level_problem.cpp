/*
 * Turns a problem into one readable line, naming the level unless levelId is negative.
 */
#include "game/level_problem.h"

namespace Varnex {

std::string LevelProblem::Text() const {
    return levelId < 0 ? what : "level " + std::to_string(levelId) + ": " + what;
}

}  // namespace Varnex
