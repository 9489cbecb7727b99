#pragma once

#include <vector>

namespace Engine {
class RandomSource;
}

namespace Varnex {

class MatchableObject;

// Which kinds a level's tiles get, before they are placed. One pass per started triple of filled
// cells: a kind is drawn uniformly; a kind drawn for the first time is taken, otherwise the kinds
// are walked in list order and the last one not yet used as often as the most used kind (or not
// used at all) is taken instead, which spreads the triples over the kinds. LevelController's load
// and the level tool's solver both deal through here, so the tool measures the boards players get.
class KindDeal final {
  public:
    // Three entries per pass, in draw order: 3 x ceil(filledCells / 3) kinds, none for
    // filledCells < 1 or no kinds. kinds must be in database order (AvailableForLevel); the draws
    // come from random, one integer draw per pass.
    static std::vector<const MatchableObject*> ChooseTriples(const std::vector<const MatchableObject*>& kinds,
                                                             int filledCells, Engine::RandomSource& random);
};

}  // namespace Varnex
