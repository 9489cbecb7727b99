/*
 * Answers lookups over the two content lists by position, turning an id or index outside a list
 * into null or -1 instead of reading past the end.
 */
#include "game/level_database.h"

namespace Varnex {

const Level* LevelDatabase::GetLevel(int id) const {
    return id >= 0 && id < AmountOfLevels() ? &levels[static_cast<std::size_t>(id)] : nullptr;
}

const MatchableObject* LevelDatabase::GetmatchableObject(int index) const {
    return index >= 0 && index < AmountOfMatchableObjects()
               ? &matchableObjects[static_cast<std::size_t>(index)]
               : nullptr;
}

int LevelDatabase::IdOf(const Level& level) const {
    for (int id = 0; id < AmountOfLevels(); ++id) {
        if (&levels[static_cast<std::size_t>(id)] == &level) {
            return id;
        }
    }
    return -1;
}

std::vector<const MatchableObject*> LevelDatabase::AvailableForLevel(const Level& level) const {
    // A level outside the list arrives as id -1, so just the kinds with a negative
    // availableFromLevel pass.
    return AvailableForLevel(IdOf(level));
}

std::vector<const MatchableObject*> LevelDatabase::AvailableForLevel(int levelId) const {
    std::vector<const MatchableObject*> kinds;
    for (const MatchableObject& kind : matchableObjects) {
        // For levelId 4, a kind available from 4 is in and one from 5 is out.
        if (kind.availableFromLevel <= levelId) {
            kinds.push_back(&kind);
        }
    }
    return kinds;
}

}  // namespace Varnex
