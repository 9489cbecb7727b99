#pragma once

#include <map>
#include <span>
#include <vector>

#include "game/level_representation.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/registered_instance.h"
#include "platform/engine/routine.h"
#include "platform/engine/tween.h"

namespace Engine {
class ObjectPool;
}

namespace Varnex {

class Level;
class LevelDatabase;
class MatchableObject;
class MatchableObjectBehavior;

// The board: builds a level into tiles drawn from one pool per kind, keeps the board list (tiles
// still on the board) and the occupancy grids, places tiles in the world from their cells, keeps
// every tile's free flag by the covering rule, takes picked tiles off the board and puts returned
// ones back, runs the Tip and Shuffle tools, tests for the win and clears a level away.
class LevelController final : public Engine::Component, public Engine::RegisteredInstance<LevelController> {
  public:
    static constexpr float AppearSeconds = 0.4f;
    static constexpr float RowSeconds = 0.07f;
    static constexpr float LayerSeconds = 0.2f;
    static constexpr float InputDelaySeconds = 0.2f;
    static constexpr float PlaceSeconds = 0.4f;
    static constexpr float ToolInputSeconds = 0.4f;
    static constexpr float ShuffleShrinkSeconds = 0.4f;
    static constexpr float ShufflePairSeconds = 0.07f;
    static constexpr float ShuffleInputSeconds = 0.3f;
    static constexpr float DisposeSeconds = 0.4f;
    static constexpr float CompleteDelaySeconds = 0.5f;
    // Where tiles wait, out of sight, between being dealt and being placed.
    static constexpr float OutOfSight = -2.0f;

    explicit LevelController(const LevelDatabase& database);

    // One pool of tiles per kind of the database.
    static void CreatePools();
    // Makes `level` the current level and builds it over the next frames.
    static void LoadLevel(const Level& level);
    static bool IsBuilding();

    static void PlaceMatchable(MatchableObjectBehavior& tile, bool withAnimation);
    static void AddMatchableToRepresentation(const MatchableObjectBehavior& tile);
    // Recomputes every board tile's free flag, animated.
    static void ResetActive();
    // Puts a tile from the bar back on its cell.
    static void ReturnMatchable(MatchableObjectBehavior& tile);

    // The pick of one tile: into the bar, off the board. Ignored (false) for a tile that is not on
    // the board and while the bar has no free slot.
    static bool RemoveMatchable(MatchableObjectBehavior& tile);
    // The pick of several tiles in one go, free flags recomputed once.
    static void RemoveMatchables(std::span<MatchableObjectBehavior* const> tiles);

    // The Tip tool: picks the tiles that complete a triple.
    static void RemoveAsTip();
    static void RemoveRandomThree();
    // The Shuffle tool: the board's tiles swap places at random.
    static void Shuffle();

    // The win test after a match: board and bar empty.
    static void CheckLevelFinish();
    // Clears board and bar away, shrinking; DisposeLevelQuickly at once.
    static void DisposeLevel();
    static void DisposeLevelQuickly();

    static const Level* CurrentLevel() { return Instance()._level; }
    static LevelRepresentation& GetLevelRepresentation() { return Instance()._levelRepresentation; }
    static int LevelEvenSize();
    static int LevelOddSize();
    // The board list.
    static const std::vector<MatchableObjectBehavior*>& MatchableObjects() {
        return Instance()._matchableObjects;
    }
    static Engine::ObjectPool* PoolOf(const MatchableObject& kind);

  private:
    std::vector<MatchableObjectBehavior*> DealTiles(const Level& level);
    Engine::Routine BuildRoutine(std::vector<MatchableObjectBehavior*> levelPool);
    void PlaceBuiltTile(MatchableObjectBehavior& tile);
    bool Pick(MatchableObjectBehavior& tile);
    bool IsOnBoard(const MatchableObjectBehavior& tile) const;
    std::vector<MatchableObjectBehavior*> BoardTilesOfKind(const MatchableObject* kind) const;
    void PickTogether(std::vector<MatchableObjectBehavior*> tiles);
    void EnableInputLater(float seconds);
    Engine::Routine ShuffleRoutine();
    void ReturnAllPools();

    const LevelDatabase& _database;
    std::map<const MatchableObject*, Engine::ObjectPool*> _matchableObjectsPools;
    const Level* _level = nullptr;
    LevelRepresentation _levelRepresentation;
    std::vector<MatchableObjectBehavior*> _matchableObjects;
    Engine::RoutineHandle _build;
    Engine::Tween _disposal;
};

}  // namespace Varnex
