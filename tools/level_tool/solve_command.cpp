/*
 * Runs the solver over many deals of each selected level and prints one row of averages per level.
 * SolveLevel adds up the raw counts for a level, and Run divides them by the number of deals,
 * which Parse keeps above zero. A level below the required share does not stop the run; it is
 * counted and turns the exit status to 1 at the end.
 */
#include "solve_command.h"

#include <chrono>
#include <cstdio>

#include "game/level_solver.h"
#include "level_selection.h"

namespace VarnexTools {
namespace {

struct LevelFigures {
    int won = 0;
    int unknown = 0;
    double totalMs = 0.0;
    std::int64_t totalNodes = 0;
};

LevelFigures SolveLevel(const LevelSelection& selection, int levelId, const LevelToolOptions& options) {
    LevelFigures figures;
    for (int deal = 0; deal < options.deals; ++deal) {
        const auto tiles = selection.Deal(levelId, deal, options.seed);
        // The clock starts after the deal is made, so the time covers building the solver and
        // searching, not dealing.
        const auto start = std::chrono::steady_clock::now();
        const auto result = Varnex::LevelSolver(tiles).Solve(options.nodeBudget);
        figures.totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        figures.totalNodes += result.nodes;
        figures.won += result.outcome == Varnex::LevelSolver::Outcome::Won ? 1 : 0;
        // A search that ran out of budget is not a win, so it lowers the won share too. What is
        // missing from won and unknown together was lost.
        figures.unknown += result.outcome == Varnex::LevelSolver::Outcome::Unknown ? 1 : 0;
    }
    return figures;
}

}  // namespace

int SolveCommand::Run(const LevelToolOptions& options) {
    const LevelSelection selection = LevelSelection::Open(options);
    if (selection.failure != 0) {
        return selection.failure;
    }
    const Varnex::LevelDatabase& database = *selection.database;
    std::printf("%5s %6s %6s %6s %5s %8s %10s %10s\n", "level", "tiles", "layers", "kinds", "won%",
                "unknown%", "mean_ms", "nodes");
    int below = 0;
    for (int id = selection.first; id <= selection.last; ++id) {
        const LevelFigures figures = SolveLevel(selection, id, options);
        const double deals = options.deals;
        const double wonPercent = 100.0 * figures.won / deals;
        std::printf("%5d %6d %6d %6zu %5.0f %8.0f %10.3f %10.0f\n", id,
                    database.GetLevel(id)->GetAmountOfFilledCells(), database.GetLevel(id)->AmountOfLayers(),
                    database.AvailableForLevel(id).size(), wonPercent, 100.0 * figures.unknown / deals,
                    figures.totalMs / deals, static_cast<double>(figures.totalNodes) / deals);
        // The unrounded share is compared: 224 wins in 250 deals print as 90 but are 89.6, which
        // is below a required 90.
        below += wonPercent < options.requiredWonPercent ? 1 : 0;
    }
    if (below > 0) {
        std::printf("%d level(s) won in fewer than %d%% of the deals\n", below, options.requiredWonPercent);
        return 1;
    }
    return 0;
}

}  // namespace VarnexTools
