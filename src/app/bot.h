#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay.h"
#include "app/bot_planner.h"
#include "game/board_model.h"
#include "platform/engine/math.h"

namespace Engine {
class Canvas;
class Transform;
class World;
}  // namespace Engine

namespace Hosts {
class AdvertCard;
}

namespace Varnex {

// How one level went for the bot.
struct LevelResult {
    int level = 0;
    bool won = false;
    bool stopped = false;
    int taps = 0;
    int tips = 0;
    int reverts = 0;
    int shuffles = 0;
    int extraChances = 0;
    double gameSeconds = 0.0;
    // For a stuck level: what the bot waited for in vain.
    std::string stuckOn;

    int Tools() const { return tips + reverts + shuffles; }
    bool Stuck() const { return !stuckOn.empty(); }
};

// Plays levels through the same inputs a player gives: pointer presses on the board, on the
// screens' buttons and on the close button of the shell's advert cards (a rewarded one once its
// reward is earned). It waits whenever the board does not take taps, a tile is still flying or an
// advert is up, so each decision sees the bar as it will stay. Which tile to take is the planner's
// choice, on the board's model; the bot finds where a tile shows on the screen and whether a tap
// there reaches it. Every wait is bounded: one that runs out makes the level stuck, with what was
// awaited, and so does a level that ends before a tap of the bot's own.
class Bot final {
  public:
    Bot(Engine::World& world, AutoplayStep step) : _world(world), _step(std::move(step)) {}

    bool WaitForScene();
    LevelResult Play(int level, bool first, bool moveOn);
    // True once a step answered that the run is over (the window closed, the benchmark is done).
    bool Stopped() const { return _stopped; }

  private:
    enum class Outcome { Playing, Won, Lost };

    // A free tile the bot could tap, and where.
    struct Candidate {
        BoardModel::TileId tile = 0;
        Engine::Vector2 screenPoint{0.0f};
    };

    void StartLevel(int level);
    Outcome Watch() const;
    bool Ready() const;
    void Act(LevelResult& result);
    std::vector<Candidate> Candidates() const;
    bool Tappable(const Candidate& candidate) const;
    void TapCandidate(const Candidate& candidate, LevelResult& result);
    bool UseTool(LevelResult& result);
    bool TakeExtraChance(LevelResult& result);
    void LeaveLevel(Outcome outcome, bool moveOn);
    // The stand-in shell's advert cards come up over any screen and wait for a player to close them.
    std::vector<Hosts::AdvertCard*> AdvertCards() const;
    bool AdvertUp() const;
    void CloseWatchedAdverts();
    bool RewardInFlight() const;
    void Tap(const Engine::Vector2& screenPoint);
    void PressButton(Engine::Transform& button, const Engine::Canvas& canvas);
    // Presses until `taken` tells the press reached the button; false when it never did.
    bool PressUntilTaken(Engine::Transform& button, const Engine::Canvas& canvas,
                         const std::function<bool()>& taken);
    // Steps until `condition` holds; false once the run is over or the patience ran out, which is
    // noted as the level being stuck on `what`.
    bool WaitFor(const std::function<bool()>& condition, const char* what);
    void Stuck(const std::string& what);
    // One frame of game time, after closing any advert a player would close now; false once the
    // run is over.
    bool Step();
    bool Advance(float seconds);

    Engine::World& _world;
    AutoplayStep _step;
    bool _stopped = false;
    // While a level's board takes taps: the frames a benchmark of play measures.
    bool _inPlay = false;
    BotPlanner _planner;
    bool _lastWasTap = false;
    bool _shuffledSinceTap = false;
    std::optional<std::string> _stuckOn;
};

}  // namespace Varnex
