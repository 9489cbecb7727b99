/*
 * Loads the database named on the command line and turns the optional level into an inclusive
 * range of ids, first to last. Callers check failure before they touch database, which stays null
 * when the file does not load. Deal then builds the tiles of one numbered deal and needs an id
 * that the database holds.
 */
#include "level_selection.h"

#include <iostream>

#include "game/level_database_loader.h"
#include "platform/engine/random_source.h"

namespace VarnexTools {

LevelSelection LevelSelection::Open(const LevelToolOptions& options) {
    LevelSelection selection;
    Varnex::LevelDatabaseLoad load = Varnex::LevelDatabaseLoader::LoadFile(options.file);
    if (!load.Ok()) {
        for (const Varnex::LevelProblem& problem : load.problems) {
            std::cerr << options.file << ": " << problem.Text() << "\n";
        }
        selection.failure = 1;
        return selection;
    }
    selection.database = std::move(load.database);
    if (options.level && selection.database->GetLevel(*options.level) == nullptr) {
        std::cerr << "varnex-levels: there is no level " << *options.level << "\n";
        selection.failure = 2;
        return selection;
    }
    selection.first = options.level.value_or(0);
    // Without --level a database of 50 levels gives 0 to 49.
    selection.last = options.level.value_or(selection.database->AmountOfLevels() - 1);
    return selection;
}

std::vector<Varnex::DealtTile> LevelSelection::Deal(int levelId, int deal, std::uint32_t seed) const {
    // The sum is unsigned and wraps on overflow. Seed 1, level 2, deal 3 gives 1000003 + 15838 + 3
    // = 1015844.
    Engine::RandomSource random(seed * 1000003u + static_cast<std::uint32_t>(levelId) * 7919u +
                                static_cast<std::uint32_t>(deal));
    return Varnex::LevelDeal::Deal(*database, *database->GetLevel(levelId), random);
}

}  // namespace VarnexTools
