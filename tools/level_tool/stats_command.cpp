/*
 * Measures each selected level with two players, prints the table, then looks for faults in the
 * curve and draws it. The levels are shared out among threads through one atomic counter, and the
 * results land in a vector ordered by level id. ReportFaults relies on that order to find a
 * level's neighbours. Printing starts only after the measuring has returned.
 */
#include "stats_command.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "curve_plot.h"
#include "game/level_solver.h"
#include "level_selection.h"
#include "player_bot.h"

namespace VarnexTools {
namespace {

// Solver and bot get the same tiles, so the gap between their rates comes from how they play and
// not from the deals. A search that runs out of budget counts as not won.
CurvePoint MeasureLevel(const LevelSelection& selection, int levelId, const LevelToolOptions& options) {
    int solverWon = 0;
    int botWon = 0;
    for (int deal = 0; deal < options.deals; ++deal) {
        const auto tiles = selection.Deal(levelId, deal, options.seed);
        solverWon +=
            Varnex::LevelSolver(tiles).Solve(options.nodeBudget).outcome == Varnex::LevelSolver::Outcome::Won;
        botWon += PlayerBot(tiles).Play() ? 1 : 0;
    }
    const double deals = options.deals;
    return {levelId, 100.0 * solverWon / deals, 100.0 * botWon / deals};
}

// Levels are measured on `jobs` threads; each deal depends only on its level and number.
std::vector<CurvePoint> MeasureLevels(const LevelSelection& selection, const LevelToolOptions& options) {
    // The range includes both ends: levels 3 to 7 need 5 places.
    std::vector<CurvePoint> points(static_cast<std::size_t>(selection.last - selection.first + 1));
    std::atomic<int> next{selection.first};
    const auto work = [&] {
        // next++ gives each id to one thread only, and each id has its own element, so the writes
        // need no lock. Taking ids one by one also keeps a slow level from holding up the rest.
        for (int id = next++; id <= selection.last; id = next++) {
            points[static_cast<std::size_t>(id - selection.first)] = MeasureLevel(selection, id, options);
        }
    };
    std::vector<std::jthread> workers;
    // The calling thread works too, so 4 jobs start 3 threads and 1 job starts none.
    for (int job = 1; job < options.jobs; ++job) {
        workers.emplace_back(work);
    }
    work();
    return points;
}

// The levels that break a goal of the curve, each on its own line; their number.
int ReportFaults(const std::vector<CurvePoint>& points, const LevelToolOptions& options) {
    int faults = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const CurvePoint& point = points[i];
        if (point.solverWonPercent < options.requiredWonPercent) {
            std::printf("level %d: the solver wins %.0f%% of the deals, below %d%%\n", point.levelId,
                        point.solverWonPercent, options.requiredWonPercent);
            ++faults;
        }
        // The first and last level lack a neighbour on one side and are not tested for a dip, so a
        // run over a single level checks the solver's share only.
        if (i == 0 || i + 1 == points.size()) {
            continue;
        }
        // Taking the lower neighbour means the level has to lie under both. With 80, 50, 70 the
        // limit is 70 - 15 = 55 and 50 is a fault; with 80, 50, 60 the limit is 45 and it passes.
        // A level can count twice, once for each test.
        const double neighbours = std::min(points[i - 1].botWonPercent, points[i + 1].botWonPercent);
        if (point.botWonPercent < neighbours - StatsCommand::MaxDip) {
            std::printf("level %d: the bot wins %.0f%%, more than %.0f points below both neighbours\n",
                        point.levelId, point.botWonPercent, StatsCommand::MaxDip);
            ++faults;
        }
    }
    return faults;
}

}  // namespace

int StatsCommand::Run(const LevelToolOptions& options) {
    const LevelSelection selection = LevelSelection::Open(options);
    if (selection.failure != 0) {
        return selection.failure;
    }
    const Varnex::LevelDatabase& database = *selection.database;
    const std::vector<CurvePoint> points = MeasureLevels(selection, options);
    std::printf("%5s %6s %6s %6s %8s %6s\n", "level", "tiles", "layers", "kinds", "solver%", "bot%");
    for (const CurvePoint& point : points) {
        const Varnex::Level& level = *database.GetLevel(point.levelId);
        std::printf("%5d %6d %6d %6zu %8.0f %6.0f\n", point.levelId, level.GetAmountOfFilledCells(),
                    level.AmountOfLayers(), database.AvailableForLevel(point.levelId).size(),
                    point.solverWonPercent, point.botWonPercent);
    }
    const int faults = ReportFaults(points, options);
    const std::string plot = options.out.empty() ? std::string(DefaultPlot) : options.out;
    const bool plotted = CurvePlot::Write(points, plot);
    if (plotted) {
        std::printf("curve written to %s\n", plot.c_str());
    }
    // A plot that could not be written fails the command even when the curve has no faults.
    return faults == 0 && plotted ? 0 : 1;
}

}  // namespace VarnexTools
