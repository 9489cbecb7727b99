#pragma once

#include <vector>

namespace Engine {
class RandomSource;
}

namespace Varnex {

class Level;
class LevelDatabase;
class MatchableObject;

// A tile of a dealt board: its cell and its kind.
struct DealtTile {
    int layerId = 0;
    int x = 0;
    int y = 0;
    const MatchableObject* kind = nullptr;
};

// A whole board as a load deals it, without any scene objects: the kinds from KindDeal, then each
// filled cell, deepest layer first, rows from the last to the first and columns ascending, takes a
// uniformly drawn tile out of the prepared ones. Tiles of a surplus triple are left out.
class LevelDeal final {
  public:
    static std::vector<DealtTile> Deal(const LevelDatabase& database, const Level& level,
                                       Engine::RandomSource& random);
};

}  // namespace Varnex
