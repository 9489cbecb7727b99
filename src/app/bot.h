#pragma once

#include <functional>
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

namespace Varnex {

// How one level went for the bot.
struct LevelResult {
    int level = 0;
    bool won = false;
    bool stuck = false;
    bool stopped = false;
    int taps = 0;
    int tips = 0;
    int reverts = 0;
    int shuffles = 0;
    int extraChances = 0;
    double gameSeconds = 0.0;

    int Tools() const { return tips + reverts + shuffles; }
};

// Plays levels through the same inputs a player gives: pointer presses on the board and on the
// screens' buttons. It waits whenever the board does not take taps or a tile is still flying, so
// each decision sees the bar as it will stay. Which tile to take is the planner's choice, on the
// board's model; the bot finds where a tile shows on the screen and whether a tap there reaches it.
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
    // The stand-in shell's advert cards wait for a player to close them, over every screen.
    void CloseAdverts();
    void Tap(const Engine::Vector2& screenPoint);
    void PressButton(Engine::Transform& button, const Engine::Canvas& canvas);
    bool TickUntil(const std::function<bool()>& condition);
    // One frame of game time; false once the run is over.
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
};

}  // namespace Varnex
