#pragma once

#include <vector>

#include "game/level.h"
#include "game/matchable_object.h"
#include "platform/engine/math.h"

namespace Varnex {

// The static content of the puzzle: the levels in play order (a level's position is its id, from 0)
// and every tile kind (its position is the kind index). Loaded once at scene start by
// LevelDatabaseLoader and never written afterwards, so pointers to its levels and kinds stay valid
// for its whole life.
class LevelDatabase final {
  public:
    int AmountOfLevels() const { return static_cast<int>(levels.size()); }
    int AmountOfMatchableObjects() const { return static_cast<int>(matchableObjects.size()); }
    // The level with that id, or null when id is negative or not below AmountOfLevels.
    const Level* GetLevel(int id) const;
    // The kind at that index, or null outside the list.
    const MatchableObject* GetmatchableObject(int index) const;
    // The position of that very level object in the list (compared by identity), or -1.
    int IdOf(const Level& level) const;

    // The kinds that may appear in that level object; a level that is not in the list is treated
    // as id -1.
    std::vector<const MatchableObject*> AvailableForLevel(const Level& level) const;
    // The kinds with availableFromLevel <= levelId, in database order: the deal depends on it.
    std::vector<const MatchableObject*> AvailableForLevel(int levelId) const;

    std::vector<Level> levels;
    std::vector<MatchableObject> matchableObjects;
    // Colours of the grid-editing view the content is authored in; no game operation reads them.
    Engine::Color selectedColor;
    Engine::Color unselectedColor;
    Engine::Color tintColor;
    Engine::Color backgroundColor;
    Engine::Color gridColor;
};

}  // namespace Varnex
