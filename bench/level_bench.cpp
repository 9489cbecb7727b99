#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "game/kind_deal.h"
#include "game/level_database_loader.h"
#include "game/level_deal.h"
#include "game/level_solver.h"
#include "platform/engine/random_source.h"

namespace {

std::string ShippedText() {
    std::ifstream file(std::string(VARNEX_ASSET_DIR) + "/" +
                       std::string(Varnex::LevelDatabaseLoader::AssetPath) + ".json");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

const Varnex::LevelDatabase& Shipped() {
    static const Varnex::LevelDatabaseLoad load = Varnex::LevelDatabaseLoader::Parse(ShippedText());
    if (!load.Ok()) {
        std::cerr << "the shipped level database does not load\n";
        std::abort();
    }
    return *load.database;
}

const Varnex::Level& LargestLevel() {
    const Varnex::LevelDatabase& database = Shipped();
    const Varnex::Level* largest = database.GetLevel(0);
    for (const Varnex::Level& level : database.levels) {
        if (level.GetAmountOfFilledCells() > largest->GetAmountOfFilledCells()) {
            largest = &level;
        }
    }
    return *largest;
}

// What a level load computes before any tile object is touched: the kinds of the level and their
// triples. The target is well under 50 us for the largest level.
void BM_KindSelectionOfLargestLevel(benchmark::State& state) {
    const Varnex::LevelDatabase& database = Shipped();
    const Varnex::Level& level = LargestLevel();
    Engine::RandomSource random(5);
    for (auto _ : state) {
        const auto kinds = database.AvailableForLevel(level);
        benchmark::DoNotOptimize(
            Varnex::KindDeal::ChooseTriples(kinds, level.GetAmountOfFilledCells(), random));
    }
    state.counters["tiles"] = level.GetAmountOfFilledCells();
}
BENCHMARK(BM_KindSelectionOfLargestLevel)->Unit(benchmark::kMicrosecond);

// The kind selection plus the assignment of every tile to its cell, as the build does it.
void BM_WholeDealOfLargestLevel(benchmark::State& state) {
    const Varnex::LevelDatabase& database = Shipped();
    const Varnex::Level& level = LargestLevel();
    Engine::RandomSource random(5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Varnex::LevelDeal::Deal(database, level, random));
    }
}
BENCHMARK(BM_WholeDealOfLargestLevel)->Unit(benchmark::kMicrosecond);

// The solver on one seeded deal of the largest level, as the level tool and the bot's planning run it.
void BM_SolveDealOfLargestLevel(benchmark::State& state) {
    Engine::RandomSource random(5);
    const std::vector<Varnex::DealtTile> deal = Varnex::LevelDeal::Deal(Shipped(), LargestLevel(), random);
    for (auto _ : state) {
        Varnex::LevelSolver solver(deal);
        benchmark::DoNotOptimize(solver.Solve(200000));
    }
    state.counters["nodes"] = static_cast<double>(Varnex::LevelSolver(deal).Solve(200000).nodes);
}
BENCHMARK(BM_SolveDealOfLargestLevel)->Unit(benchmark::kMillisecond);

// Reading and checking the whole shipped database, once per game start.
void BM_ParseShippedDatabase(benchmark::State& state) {
    const std::string text = ShippedText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Varnex::LevelDatabaseLoader::Parse(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseShippedDatabase)->Unit(benchmark::kMillisecond);

}  // namespace
