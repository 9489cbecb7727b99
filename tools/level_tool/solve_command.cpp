#include "solve_command.h"

#include <chrono>
#include <cstdio>
#include <iostream>

#include "game/level_database_loader.h"
#include "game/level_deal.h"
#include "game/level_solver.h"
#include "platform/engine/random_source.h"

namespace VarnexTools {
namespace {

struct LevelFigures {
    int won = 0;
    int unknown = 0;
    double totalMs = 0.0;
    std::int64_t totalNodes = 0;
};

LevelFigures SolveLevel(const Varnex::LevelDatabase& database, int levelId, const LevelToolOptions& options) {
    LevelFigures figures;
    for (int deal = 0; deal < options.deals; ++deal) {
        // One seed per level and deal, so a single level can be re-run alone with the same boards.
        Engine::RandomSource random(options.seed * 1000003u + static_cast<std::uint32_t>(levelId) * 7919u +
                                    static_cast<std::uint32_t>(deal));
        const auto tiles = Varnex::LevelDeal::Deal(database, *database.GetLevel(levelId), random);
        const auto start = std::chrono::steady_clock::now();
        const auto result = Varnex::LevelSolver(tiles).Solve(options.nodeBudget);
        figures.totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        figures.totalNodes += result.nodes;
        figures.won += result.outcome == Varnex::LevelSolver::Outcome::Won ? 1 : 0;
        figures.unknown += result.outcome == Varnex::LevelSolver::Outcome::Unknown ? 1 : 0;
    }
    return figures;
}

}  // namespace

int SolveCommand::Run(const LevelToolOptions& options) {
    const Varnex::LevelDatabaseLoad load = Varnex::LevelDatabaseLoader::LoadFile(options.file);
    if (!load.Ok()) {
        for (const Varnex::LevelProblem& problem : load.problems) {
            std::cerr << options.file << ": " << problem.Text() << "\n";
        }
        return 1;
    }
    const Varnex::LevelDatabase& database = *load.database;
    if (options.level && database.GetLevel(*options.level) == nullptr) {
        std::cerr << "varnex-levels: there is no level " << *options.level << "\n";
        return 2;
    }
    const int first = options.level.value_or(0);
    const int last = options.level.value_or(database.AmountOfLevels() - 1);
    std::printf("%5s %6s %6s %6s %5s %8s %10s %10s\n", "level", "tiles", "layers", "kinds", "won%",
                "unknown%", "mean_ms", "nodes");
    int below = 0;
    for (int id = first; id <= last; ++id) {
        const LevelFigures figures = SolveLevel(database, id, options);
        const double deals = options.deals;
        const double wonPercent = 100.0 * figures.won / deals;
        std::printf("%5d %6d %6d %6zu %5.0f %8.0f %10.3f %10.0f\n", id,
                    database.GetLevel(id)->GetAmountOfFilledCells(), database.GetLevel(id)->AmountOfLayers(),
                    database.AvailableForLevel(id).size(), wonPercent, 100.0 * figures.unknown / deals,
                    figures.totalMs / deals, static_cast<double>(figures.totalNodes) / deals);
        below += wonPercent < options.requiredWonPercent ? 1 : 0;
    }
    if (below > 0) {
        std::printf("%d level(s) won in fewer than %d%% of the deals\n", below, options.requiredWonPercent);
        return 1;
    }
    return 0;
}

}  // namespace VarnexTools
