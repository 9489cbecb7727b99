#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "game/board_model.h"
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

// The board in play: builds a level into tiles drawn from one pool per kind, and drives the
// puzzle's rules (BoardModel) with them: every move of the model is shown by its scene tiles, placed
// in the world from their cells, shaded by their free flags, sent to the bar (SlotsController) and
// back. Runs the Tip and Shuffle tools, tests for the win and clears a level away.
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
    // False from the start of a build until the built board takes taps, and once it is cleared
    // away: no screen closing meanwhile may give the board its input back.
    static bool TakesInput();

    // The rules' state of the level in play.
    static const BoardModel& Model() { return Instance()._model; }
    // The scene tile that shows a tile of the model, or null for an id the level does not have.
    static MatchableObjectBehavior* ViewOf(BoardModel::TileId tile);
    static std::vector<MatchableObjectBehavior*> ViewsOf(const std::vector<BoardModel::TileId>& tiles);
    // The model's id of a scene tile of the level in play.
    static std::optional<BoardModel::TileId> IdOf(const MatchableObjectBehavior& tile);
    // Gives a dealt tile another kind, in the model and on its faces: for boards laid out by hand.
    static void SetTileKind(MatchableObjectBehavior& tile, const MatchableObject* kind);

    static void PlaceMatchable(MatchableObjectBehavior& tile, bool withAnimation);
    // Recomputes every board tile's free flag, animated.
    static void ResetActive();

    // The pick of one tile: into the bar, off the board. Ignored (false) for a tile that is not on
    // the board and while the bar has no free slot.
    static bool RemoveMatchable(MatchableObjectBehavior& tile);
    // A picked tile arrived in its slot: what that did to the bar.
    static BoardModel::Landing Land(BoardModel::TileId tile);
    // Sends the last picked tile from the bar back to its cell; false when there is none to send.
    static bool RevertLastPick();
    // Sends the last three tiles of the bar back to their cells.
    static void ReturnLastThree();

    // The Tip tool: picks the tiles that complete a triple.
    static void RemoveAsTip();
    // The Shuffle tool: the board's tiles swap places at random.
    static void Shuffle();

    // The win test after a match: board and bar empty.
    static void CheckLevelFinish();
    // Clears board and bar away, shrinking; DisposeLevelQuickly at once.
    static void DisposeLevel();
    static void DisposeLevelQuickly();

    static const Level* CurrentLevel() { return Instance()._level; }
    static int LevelEvenSize();
    static int LevelOddSize();
    // The board list's scene tiles.
    static std::vector<MatchableObjectBehavior*> MatchableObjects();
    static Engine::ObjectPool* PoolOf(const MatchableObject& kind);

  private:
    std::vector<MatchableObjectBehavior*> DealTiles(const Level& level);
    Engine::Routine BuildRoutine(std::vector<MatchableObjectBehavior*> levelPool);
    void PlaceBuiltTile(MatchableObjectBehavior& tile);
    bool Pick(MatchableObjectBehavior& tile);
    void PickTogether(const std::vector<BoardModel::TileId>& tiles);
    void EnableInputLater(float seconds);
    Engine::Routine ShuffleRoutine(std::vector<std::pair<BoardModel::TileId, BoardModel::TileId>> pairs);
    BoardModel::DrawIndex Draw();
    void ReturnAllPools();

    const LevelDatabase& _database;
    std::map<const MatchableObject*, Engine::ObjectPool*> _matchableObjectsPools;
    const Level* _level = nullptr;
    BoardModel _model;
    // Indexed by the model's tile ids.
    std::vector<MatchableObjectBehavior*> _views;
    Engine::RoutineHandle _build;
    bool _stands = true;
    Engine::Tween _disposal;
};

}  // namespace Varnex
