/*
 * Loads the file and prints the problems found, or one summary line when there are none. Layouts
 * are compared only after a successful load, because the comparison needs the database; a file
 * that fails to load reports the loader's problems alone.
 */
#include "validate_command.h"

#include <iostream>

#include "game/level_database_loader.h"
#include "layout_uniqueness.h"

namespace VarnexTools {

int ValidateCommand::Run(const LevelToolOptions& options) {
    const Varnex::LevelDatabaseLoad load = Varnex::LevelDatabaseLoader::LoadFile(options.file);
    std::vector<Varnex::LevelProblem> problems = load.problems;
    if (load.Ok()) {
        problems = LayoutUniqueness::Check(*load.database);
    }
    for (const Varnex::LevelProblem& problem : problems) {
        std::cout << options.file << ": " << problem.Text() << "\n";
    }
    if (!problems.empty()) {
        return 1;
    }
    std::cout << options.file << ": " << load.database->AmountOfLevels() << " levels and "
              << load.database->AmountOfMatchableObjects() << " tile kinds are sound, no two levels alike\n";
    return 0;
}

}  // namespace VarnexTools
