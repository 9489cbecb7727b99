#pragma once

#include <vector>

#include "game/level_database.h"
#include "game/level_problem.h"

namespace Varnex {

// The rules the content must keep for every level to build and be clearable: layer i is S x S with
// S = firstLayerSize for even i and one more for odd i (the board reads cells by that size and the
// occupancy grids by the row count), the filled cells come in whole triples, at least one kind is
// available, and the kinds can be told apart. The board builder trusts these; the loader refuses a
// database that breaks any of them.
class LevelInvariants final {
  public:
    // Wider boards do not fit the board camera on a phone.
    static constexpr int MaxLayerSize = 16;
    static constexpr int MaxLayers = 16;

    static std::vector<LevelProblem> Check(const LevelDatabase& database);
    static std::vector<LevelProblem> CheckLevel(const LevelDatabase& database, int levelId);

  private:
    static std::vector<LevelProblem> CheckKinds(const LevelDatabase& database);
    static void CheckLayerShapes(const Level& level, int levelId, std::vector<LevelProblem>& problems);
};

}  // namespace Varnex
