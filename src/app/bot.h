#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "app/autoplay.h"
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
// each decision sees the bar as it will stay. It reads the board's model for what is where, and the
// scene only for where a tile shows on the screen and whether a tap there reaches it.
class Bot final {
  public:
    Bot(Engine::World& world, AutoplayStep step) : _world(world), _step(std::move(step)) {}

    bool WaitForScene();
    LevelResult Play(int level, bool first, bool moveOn);
    // True once a step answered that the run is over (the window closed, the benchmark is done).
    bool Stopped() const { return _stopped; }

  private:
    enum class Outcome { Playing, Won, Lost };

    // A free tile the bot could tap, with what taking it would do to the bar.
    struct Candidate {
        BoardModel::TileId tile = 0;
        Engine::Vector2 screenPoint{0.0f};
        int score = 0;
        bool safe = false;
    };

    void StartLevel(int level);
    Outcome Watch() const;
    bool Ready() const;
    void Act(LevelResult& result);
    std::vector<Candidate> Candidates() const;
    bool Tappable(const Candidate& candidate) const;
    // The next tile of the plan when it is still free to tap, replanning once per change of the
    // board; null when no win is in sight and the heuristic has to choose.
    const Candidate* Planned(const std::vector<Candidate>& candidates, int moves);
    void ScoreCandidates(std::vector<Candidate>& candidates) const;
    void TapCandidate(const Candidate& candidate, LevelResult& result);
    bool UseTool(LevelResult& result);
    bool TakeExtraChance(LevelResult& result);
    void LeaveLevel(Outcome outcome, bool moveOn);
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
    BoardModel::Kind _avoidKind = nullptr;
    bool _lastWasTap = false;
    bool _shuffledSinceTap = false;
    // A winning pick order for the board as it was at move _plannedAt, and the kinds it expects, so
    // that a shuffle or any other change the bot did not plan for shows.
    std::vector<BoardModel::TileId> _plan;
    std::vector<BoardModel::Kind> _planKinds;
    std::size_t _nextPick = 0;
    int _plannedAt = -1;
};

}  // namespace Varnex
