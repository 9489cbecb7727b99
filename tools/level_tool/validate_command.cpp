#include "validate_command.h"

#include <iostream>

#include "game/level_database_loader.h"

namespace VarnexTools {

int ValidateCommand::Run(const LevelToolOptions& options) {
    const Varnex::LevelDatabaseLoad load = Varnex::LevelDatabaseLoader::LoadFile(options.file);
    for (const Varnex::LevelProblem& problem : load.problems) {
        std::cout << options.file << ": " << problem.Text() << "\n";
    }
    if (!load.Ok()) {
        return 1;
    }
    std::cout << options.file << ": " << load.database->AmountOfLevels() << " levels and "
              << load.database->AmountOfMatchableObjects() << " tile kinds are sound\n";
    return 0;
}

}  // namespace VarnexTools
