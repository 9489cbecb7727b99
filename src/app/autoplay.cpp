/*
 * Plays a range of levels with a bot and reports how each one ended. The shorter overloads fill in
 * standard output and a plain world tick, then hand over to the one that takes a step. That one
 * loads a scene, waits for the game to start, clamps the requested range to the level database,
 * and has one bot play the levels in order. Each result becomes a printed line and feeds the
 * totals behind the closing summary and the exit status.
 */
#include "app/autoplay.h"

#include <algorithm>
#include <chrono>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>

#include "app/bot.h"
#include "app/game_scene.h"
#include "game/game_controller.h"
#include "game/level_database.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/world.h"
#include "screens/loading/loading_scene.h"

namespace Varnex {
namespace {

// Stuck is tested first and lost is what remains, so the order of the cases decides the word
// printed. Level ids count from 0, so id 4 prints as level 5.
std::string Describe(const LevelResult& result) {
    std::ostringstream line;
    line << "level " << result.level + 1 << ": "
         << (result.Stuck()   ? "stuck waiting for " + result.stuckOn
             : result.won     ? std::string("won")
             : result.stopped ? std::string("stopped")
                              : std::string("lost"))
         << ", " << result.taps << " taps, " << result.Tools() << " tools (tip " << result.tips << ", revert "
         << result.reverts << ", shuffle " << result.shuffles << "), " << std::fixed << std::setprecision(1)
         << result.gameSeconds << " game seconds";
    if (result.extraChances > 0) {
        line << ", " << result.extraChances << " extra chance(s)";
    }
    return line.str();
}

}  // namespace

int RunAutoplay(Engine::World& world, const LaunchOptions& options) {
    return RunAutoplay(world, options, std::cout);
}

int RunAutoplay(Engine::World& world, const LaunchOptions& options, std::ostream& out) {
    return RunAutoplay(world, options, out, [&world](float seconds, bool) {
        world.Tick(seconds);
        return true;
    });
}

int RunAutoplay(Engine::World& world, const LaunchOptions& options, std::ostream& out, AutoplayStep step) {
    if (world.Scenes().IndexOf(GameSceneName) < 0) {
        Engine::Log::Error("Autoplay: the game scene is not registered");
        return 1;
    }
    // Through the loading scene when there is one, so the SDK starts as it does for a player.
    const bool viaLoading = world.Scenes().IndexOf(LoadingSceneName) >= 0;
    world.Scenes().LoadScene(viaLoading ? LoadingSceneName : GameSceneName);
    Bot bot(world, std::move(step));
    if (!bot.WaitForScene()) {
        // A step that asked to stop during loading is a normal end; only a wait that ran out is an
        // error.
        if (bot.Stopped()) {
            return 0;
        }
        Engine::Log::Error("Autoplay: the game scene did not start");
        return 1;
    }
    const int levels = GameController::GetLevelDatabase().AmountOfLevels();
    const int first = std::max(0, options.firstLevel);
    // A negative last level means up to the end. With 40 levels, both -1 and 99 give 39.
    const int last = options.lastLevel < 0 ? levels - 1 : std::min(options.lastLevel, levels - 1);
    if (first > last) {
        Engine::Log::Error("Autoplay: no level in the range " + std::to_string(options.firstLevel + 1) + "-" +
                           std::to_string(options.lastLevel + 1) + " of " + std::to_string(levels));
        return 1;
    }
    // Both clocks start after loading, so the reported speed covers play alone.
    const auto wallStart = std::chrono::steady_clock::now();
    const double gameStart = world.Time().time;
    int played = 0;
    int won = 0;
    int lost = 0;
    int stuck = 0;
    int taps = 0;
    int tools = 0;
    // After a stuck level the screens are in no known state, so the run ends there.
    for (int level = first; level <= last && !bot.Stopped() && stuck == 0; ++level) {
        // Only the first level is started by this call. Each later one was already opened when the
        // bot left the level before it, so the ids must run without gaps.
        const LevelResult result = bot.Play(level, level == first, level < last);
        out << Describe(result) << "\n" << std::flush;
        ++played;
        won += result.won ? 1 : 0;
        stuck += result.Stuck() ? 1 : 0;
        // A stopped level counts as played but as neither won, lost nor stuck, so the totals can
        // add up to less than the levels played.
        lost += result.won || result.Stuck() || result.stopped ? 0 : 1;
        taps += result.taps;
        tools += result.Tools();
        if (result.Stuck()) {
            Engine::Log::Error("Autoplay: level " + std::to_string(level + 1) + " is stuck waiting for " +
                               result.stuckOn + "; the run ends there");
        }
    }
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    const double gameSeconds = world.Time().time - gameStart;
    out << "autoplay: " << played << " levels, " << won << " won, " << lost << " lost, " << stuck
        << " stuck, " << taps << " taps, " << tools << " tools, " << std::fixed << std::setprecision(1)
        << gameSeconds << " game seconds in " << std::setprecision(2) << wallSeconds << " wall seconds, "
        << std::setprecision(0) << (wallSeconds > 0.0 ? gameSeconds / wallSeconds : 0.0)
        << " game seconds per wall second\n"
        << std::flush;
    // Lost levels and a stopped run still exit with 0.
    return stuck == 0 ? 0 : 1;
}

}  // namespace Varnex
