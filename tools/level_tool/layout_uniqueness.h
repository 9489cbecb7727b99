#pragma once

#include <string>
#include <vector>

#include "game/level_database.h"
#include "game/level_problem.h"

namespace VarnexTools {

// No two levels may share a layout: a player who meets the same board twice under two numbers
// takes it for a fault. Two levels share one when they have the same first layer size and the same
// filled cells on every layer; empty layers under the last filled one hold no tile and do not count.
class LayoutUniqueness final {
  public:
    // One problem for every level whose layout an earlier level already has, naming that level.
    static std::vector<Varnex::LevelProblem> Check(const Varnex::LevelDatabase& database);

  private:
    static std::string LayoutKey(const Varnex::Level& level);
};

}  // namespace VarnexTools
