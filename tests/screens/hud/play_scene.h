#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/level_database.h"
#include "platform/engine/math.h"
#include "platform/engine/world.h"

namespace Engine {
class Button;
class Transform;
}  // namespace Engine

namespace Varnex {

class MatchableObjectBehavior;

// The game scene as the scene wires it (board camera, board and bar, game flow, HUD, result
// screens, and the menu, store and pause screens they open; not the daily reward, which would
// open over the menu by itself) on a small level database, driven frame by frame on the engine clock and
// through the pointer, as a player would.
class PlayScene {
  public:
    // `levels` levels of one layer, each with `triples` triples of the first `kinds` kinds.
    static std::unique_ptr<LevelDatabase> Database(int levels, int triples = 1, int kinds = 1);

    explicit PlayScene(std::unique_ptr<LevelDatabase> database = Database(10));
    virtual ~PlayScene();

    // Builds the scene and runs its first frame (the start-up of the game flow).
    void Build();
    void Advance(float seconds) { world.AdvanceSeconds(seconds); }
    // Frames until the condition holds, at most `seconds` of game time; answers whether it held.
    bool AdvanceUntil(const std::function<bool()>& condition, float seconds = 5.0f);
    // Frames until the board takes taps again, at most 30 s of game time; answers whether a board
    // was being built in between and the board stands built now.
    bool AdvanceUntilARebuiltBoardTakesTaps();
    // Starts a level the way a level cell does, and waits until the board takes taps.
    void StartLevel(int level);
    // A press and release at the element's place, then one frame to deliver it.
    void Press(const Engine::Transform& element);
    void TapTile(const MatchableObjectBehavior& tile);
    // Taps every board tile in board order, waiting for each flight, until board and bar are empty.
    void ClearBoard();
    // Taps tiles, never a third of a kind, until the bar is full and every flight has landed.
    void FillBar();
    Engine::Transform& Named(const std::string& path) const;

    Engine::World world;
    std::unique_ptr<LevelDatabase> database;
};

}  // namespace Varnex
