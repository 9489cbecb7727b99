/*
 * Parses the command line and hands the options to the command whose name matches, returning that
 * command's result as the exit status. Parse has already printed its message when it returns null,
 * so nothing is added here. An unknown command is noticed only after its options were read, and
 * exits with 2 as well.
 */
#include <iostream>
#include <string>
#include <vector>

#include "level_tool_options.h"
#include "preview_command.h"
#include "solve_command.h"
#include "stats_command.h"
#include "validate_command.h"

// varnex-levels: checks, solves, measures and previews the level database.
int main(int argc, char** argv) {
    const auto options =
        VarnexTools::LevelToolOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!options) {
        return 2;
    }
    if (options->command == "validate") {
        return VarnexTools::ValidateCommand::Run(*options);
    }
    if (options->command == "solve") {
        return VarnexTools::SolveCommand::Run(*options);
    }
    if (options->command == "stats") {
        return VarnexTools::StatsCommand::Run(*options);
    }
    if (options->command == "preview") {
        return VarnexTools::PreviewCommand::Run(*options);
    }
    std::cerr << "varnex-levels: unknown command " << options->command << "\n"
              << VarnexTools::LevelToolOptions::Usage();
    return 2;
}
