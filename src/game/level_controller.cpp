/*
 * Runs the board: it deals pooled tiles for a level, lays them layer by layer in a coroutine, and
 * moves them between the board and the slot bar. BoardModel holds the rules and decides first; the
 * tile objects then follow its answer. A TileId is also the tile's index in _views, so the model
 * and that list are reset and filled together. CreatePools has to run before LoadLevel, and
 * whatever changes the board ends with ResetActive to refresh which tiles are free.
 */
#include "game/level_controller.h"

#include <algorithm>
#include <string>

#include "framework/utility/debug.h"
#include "game/audio_controller.h"
#include "game/board_events.h"
#include "game/camera_behavior.h"
#include "game/kind_deal.h"
#include "game/level.h"
#include "game/level_database.h"
#include "game/level_tally.h"
#include "game/matchable_object.h"
#include "game/matchable_object_behavior.h"
#include "game/prefs_settings.h"
#include "game/slots_controller.h"
#include "game/tile_template.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/pool_manager.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"

namespace Varnex {
namespace {

using Debug = OrventFramework::Utility::Debug;

constexpr int InitialPoolSize = 12;

// A pool is named after the object its kind's template builds, with the kind index.
std::string PoolName(const MatchableObject& kind, int index) {
    const std::string& path = kind.TileTemplate();
    const std::size_t slash = path.find_last_of('/');
    // The path "a/b" at index 3 gives "b:3", and a path without a slash is used whole. The index
    // keeps the names apart when kinds share a template.
    return (slash == std::string::npos ? path : path.substr(slash + 1)) + ":" + std::to_string(index);
}

}  // namespace

LevelController::LevelController(const LevelDatabase& database) : _database(database) {}

void LevelController::CreatePools() {
    LevelController& self = Instance();
    Engine::World& world = self.GetWorld();
    auto& pools = world.Service<Engine::PoolManager>();
    // The map is emptied first so that a repeated call leaves no entry for an earlier pool.
    self._matchableObjectsPools.clear();
    for (int index = 0; index < self._database.AmountOfMatchableObjects(); ++index) {
        const MatchableObject& kind = *self._database.GetmatchableObject(index);
        TileTemplate::Register(world.GetResources(), kind.TileTemplate());
        Engine::ObjectPool& pool = pools.AddPool(
            PoolName(kind, index),
            [&kind](Engine::World& poolWorld) -> Engine::GameObject& {
                // The builder holds the kind by reference, so the database has to outlive the
                // pools.
                return TileTemplate::CreateFor(poolWorld, kind);
            },
            InitialPoolSize, true);
        // The key is the kind's address, so PoolOf finds a pool only for the database's own
        // object, not for an equal copy.
        self._matchableObjectsPools[&kind] = &pool;
    }
}

Engine::ObjectPool* LevelController::PoolOf(const MatchableObject& kind) {
    const auto& pools = Instance()._matchableObjectsPools;
    const auto found = pools.find(&kind);
    return found != pools.end() ? found->second : nullptr;
}

int LevelController::LevelEvenSize() {
    const Level* level = CurrentLevel();
    // Without a level the even size is 0 and LevelOddSize gives 1.
    return level != nullptr ? level->FirstLayerSize() : 0;
}

int LevelController::LevelOddSize() {
    return LevelEvenSize() + 1;
}

void LevelController::LoadLevel(const Level& level) {
    LevelController& self = Instance();
    // The old build is stopped before anything else changes, or it would go on placing its tiles
    // on the new board.
    self._build.Stop();
    // A disposal still shrinking would otherwise clear the new board when it ends.
    self._disposal.Kill(true);
    // Set before the camera is laid out, because LevelOddSize reads the current level.
    self._level = &level;
    self._stands = false;
    self.GetWorld().Service<BoardEvents>().inputEnabled.Raise(false);
    self.GetWorld().Service<LevelTally>().Reset();
    CameraBehavior::Init(LevelOddSize());
    std::vector<MatchableObjectBehavior*> levelPool = self.DealTiles(level);
    self._model.Reset(level, SlotsController::SlotCount());
    // Emptied together with the model's reset, so the first tile dealt gets the same number in
    // both.
    self._views.clear();
    self._build = self.StartRoutine(self.BuildRoutine(std::move(levelPool)));
    // Raised without waiting for the build, so a listener cannot take the board as complete. The
    // later inputEnabled(true) tells that.
    self.GetWorld().Service<BoardEvents>().levelLoaded.Raise(self._database.IdOf(level));
}

bool LevelController::IsBuilding() {
    // The build ends with the last layer, while input comes on a further InputDelaySeconds later,
    // so a false here does not yet mean that TakesInput is true.
    return Instance()._build.IsRunning();
}

bool LevelController::TakesInput() {
    return Instance()._stands;
}

std::vector<MatchableObjectBehavior*> LevelController::DealTiles(const Level& level) {
    const std::vector<const MatchableObject*> kinds = _database.AvailableForLevel(level);
    if (kinds.empty()) {
        Debug::LogError("LevelController.LoadLevel = no tile kind is available for level " +
                        std::to_string(_database.IdOf(level)) + "; the board stays empty");
    }
    std::vector<MatchableObjectBehavior*> levelPool;
    for (const MatchableObject* kind :
         KindDeal::ChooseTriples(kinds, level.GetAmountOfFilledCells(), GetWorld().Random())) {
        Engine::ObjectPool* pool = PoolOf(*kind);
        Engine::GameObject* object = pool != nullptr ? pool->Take() : nullptr;
        if (object == nullptr) {
            Debug::LogError("LevelController.LoadLevel = no pool lends tiles of kind " + kind->Name());
            // The failed tile is left out, so levelPool may be shorter than the number of filled
            // cells. BuildRoutine then leaves the remaining cells empty.
            continue;
        }
        auto& tile = *object->GetComponent<MatchableObjectBehavior>();
        // A tile back from an earlier level may still be finishing an animation of it.
        tile.StopTransition();
        tile.SetMatchableObject(kind);
        // The tile waits out of view until BuildRoutine draws it for a cell.
        tile.GetTransform().SetPosition(Engine::Vector3(OutOfSight));
        levelPool.push_back(&tile);
    }
    return levelPool;
}

// The pool is taken by value so that the coroutine owns it across its waits; a reference to the
// caller's vector would dangle after the first one.
Engine::Routine LevelController::BuildRoutine(std::vector<MatchableObjectBehavior*> levelPool) {
    const Level& level = *_level;
    // Layer 0 is the top one, so counting down lays the stack from the bottom up.
    for (int layerId = level.AmountOfLayers() - 1; layerId >= 0; --layerId) {
        const Layer& layer = *level.GetLayer(layerId);
        const int size = level.LayerSize(layerId);
        std::vector<BoardModel::TileId> layerTiles;
        for (int y = size - 1; y >= 0; --y) {
            const LayerRow* row = layer.GetRow(y);
            bool placed = false;
            for (int x = 0; x < size && row != nullptr; ++x) {
                if (!row->GetCell(x) || levelPool.empty()) {
                    continue;
                }
                // ChooseTriples returns equal kinds side by side; drawing from a random position
                // scatters them over the board. Erasing the entry makes sure each tile is used
                // once.
                const int drawn = GetWorld().Random().Range(0, static_cast<int>(levelPool.size()));
                MatchableObjectBehavior& tile = *levelPool[static_cast<std::size_t>(drawn)];
                levelPool.erase(levelPool.begin() + drawn);
                tile.Init(layerId, x, y);
                // Deal and the push_back below have to stay paired: the id Deal returns is later
                // used as an index into _views.
                layerTiles.push_back(_model.Deal({layerId, x, y, tile.GetMatchableObject()}));
                _views.push_back(&tile);
                PlaceBuiltTile(tile);
                placed = true;
            }
            // An empty row costs no pause.
            if (placed) {
                co_await Engine::WaitSeconds(RowSeconds);
            }
        }
        // Free flags are worked out once the whole layer has been dealt, and the tiles are passed
        // to Lay only after the pause that follows.
        _model.RecomputeFree(layerTiles);
        for (const BoardModel::TileId tile : layerTiles) {
            _views[static_cast<std::size_t>(tile)]->SetActive(_model.IsFree(tile), true);
        }
        co_await Engine::WaitSeconds(LayerSeconds);
        _model.Lay(layerTiles);
    }
    EnableInputLater(InputDelaySeconds);
}

void LevelController::PlaceBuiltTile(MatchableObjectBehavior& tile) {
    PlaceMatchable(tile, false);
    Engine::Transform& transform = tile.GetTransform();
    // Starts from nothing so that the tween makes the tile grow into place.
    transform.SetLocalScale(Engine::Vector3(0.0f));
    Engine::Tween::Scale(transform, 1.0f, AppearSeconds).SetEase(Engine::Ease::BackOut);
    // Every new tile starts as active; BuildRoutine sets the real state when its layer is
    // complete.
    tile.SetActive(true, false);
}

void LevelController::PlaceMatchable(MatchableObjectBehavior& tile, bool withAnimation) {
    const bool odd = tile.LayerId() % 2 != 0;
    const float size = static_cast<float>(odd ? LevelOddSize() : LevelEvenSize());
    const float lift = odd ? 1.0f : 1.5f;
    const float orthographicSize = CameraBehavior::MainCamera().OrthographicSize();
    // Both layer sizes are centred on HalfWidth. With an even size of 4 and an odd size of 5, even
    // cells stand at -1.5 to 1.5 from it and odd cells at -2 to 2, half a cell apart. The two
    // lifts give the same half-cell shift in z. Height falls by 1 per layer, from 5 for layer 0,
    // so upper layers are nearer the camera.
    const Engine::Vector3 target{
        CameraBehavior::HalfWidth() - size * 0.5f + static_cast<float>(tile.X()) + 0.5f,
        5.0f - static_cast<float>(tile.LayerId()),
        orthographicSize - static_cast<float>(LevelOddSize()) * 0.5f + lift + static_cast<float>(tile.Y())};
    Engine::RandomSource& random = Instance().GetWorld().Random();
    // Each placement takes three draws from the world's random source, the one that also deals the
    // tiles, so an added or dropped call changes every later draw.
    const float r1 = random.Value();
    const float r2 = random.Value();
    const float r3 = random.Value();
    const Engine::Vector3 angles{360.0f * r1, 360.0f * r2, 360.0f * r3};

    Engine::Transform& transform = tile.GetTransform();
    if (withAnimation) {
        Engine::Tween::Move(transform, target, PlaceSeconds).SetEase(Engine::Ease::SineInOut);
        Engine::Tween::Rotate(transform, angles, PlaceSeconds).SetEase(Engine::Ease::SineInOut);
    } else {
        transform.SetPosition(target);
        transform.SetEulerAngles(angles);
    }
}

MatchableObjectBehavior* LevelController::ViewOf(BoardModel::TileId tile) {
    const auto& views = Instance()._views;
    return tile >= 0 && tile < static_cast<int>(views.size()) ? views[static_cast<std::size_t>(tile)]
                                                              : nullptr;
}

std::vector<MatchableObjectBehavior*> LevelController::ViewsOf(const std::vector<BoardModel::TileId>& tiles) {
    std::vector<MatchableObjectBehavior*> views;
    views.reserve(tiles.size());
    for (const BoardModel::TileId tile : tiles) {
        // An id without a view adds a null entry, so the result keeps the length and order of
        // tiles.
        views.push_back(ViewOf(tile));
    }
    return views;
}

std::vector<MatchableObjectBehavior*> LevelController::MatchableObjects() {
    return ViewsOf(Model().Board());
}

std::optional<BoardModel::TileId> LevelController::IdOf(const MatchableObjectBehavior& tile) {
    const auto& views = Instance()._views;
    // Compares addresses along the whole list, and the position found is the id. A tile that is
    // not part of the current deal has none, so Pick refuses it.
    const auto found = std::find(views.begin(), views.end(), &tile);
    if (found == views.end()) {
        return std::nullopt;
    }
    return static_cast<BoardModel::TileId>(found - views.begin());
}

void LevelController::SetTileKind(MatchableObjectBehavior& tile, const MatchableObject* kind) {
    tile.SetMatchableObject(kind);
    // The kind is held by both the tile and the model, and the two have to agree. A tile without
    // an id changes only its own look.
    if (const std::optional<BoardModel::TileId> id = IdOf(tile)) {
        Instance()._model.SetKind(*id, kind);
    }
}

void LevelController::ResetActive() {
    LevelController& self = Instance();
    // A scene tile whose flag stays needs no call: its shading already matches that flag.
    for (const BoardModel::TileId tile : self._model.RecomputeFree()) {
        self._views[static_cast<std::size_t>(tile)]->SetActive(self._model.IsFree(tile), true);
    }
}

bool LevelController::RemoveMatchable(MatchableObjectBehavior& tile) {
    const bool picked = Instance().Pick(tile);
    // Runs after the model has given up the tile, so the ones it covered are refreshed while it is
    // still flying.
    ResetActive();
    return picked;
}

bool LevelController::Pick(MatchableObjectBehavior& tile) {
    const std::optional<BoardModel::TileId> id = IdOf(tile);
    // The model assigns the slot before anything moves; without a slot the tile stays where it is
    // and the caller gets false.
    const std::optional<int> slot = id ? _model.Pick(*id) : std::nullopt;
    if (!slot) {
        return false;
    }
    SlotsController::Instance().FlyIn(tile, *id, *slot);
    return true;
}

BoardModel::Landing LevelController::Land(BoardModel::TileId tile) {
    return Instance()._model.Land(tile);
}

bool LevelController::RevertLastPick() {
    const std::optional<BoardModel::TileId> target = Instance()._model.Revert();
    if (!target) {
        return false;
    }
    MatchableObjectBehavior& tile = *ViewOf(*target);
    // A tile still flying to the bar must not land after it went back: stop its flight first.
    tile.StopTransition();
    PlaceMatchable(tile, true);
    ResetActive();
    // Tiles in the bar are scaled to fit their slot, so one going back has to grow to full size
    // again.
    Engine::Tween::Scale(tile.GetTransform(), 1.0f, PlaceSeconds);
    return true;
}

void LevelController::ReturnLastThree() {
    for (const BoardModel::TileId returned : Instance()._model.ReturnLastThree()) {
        MatchableObjectBehavior& tile = *ViewOf(returned);
        tile.StopTransition();
        Engine::Tween::Scale(tile.GetTransform(), 1.0f, PlaceSeconds);
        PlaceMatchable(tile, true);
    }
    // Done once after all of them are back, since returned tiles may cover one another or tiles
    // still on the board.
    ResetActive();
}

void LevelController::EnableInputLater(float seconds) {
    GetWorld().GetScheduler().Delay(
        seconds,
        [this] {
            // Set before the event, so a listener that asks TakesInput already gets true. Life()
            // ties the delay to this controller, which the callback uses through its pointer.
            _stands = true;
            GetWorld().Service<BoardEvents>().inputEnabled.Raise(true);
        },
        Life());
}

void LevelController::CheckLevelFinish() {
    LevelController& self = Instance();
    if (!self._model.IsWon()) {
        return;
    }
    CameraBehavior::ExplodeConfetti();
    // Stars are stored at once rather than after the delay, so leaving the scene in between does
    // not lose them. They also have to be read before the next LoadLevel resets the tally.
    PrefsSettings::RecordStars(self._database.IdOf(*self._level),
                               self.GetWorld().Service<LevelTally>().Stars());
    self.GetWorld().Service<AudioController>().PlaySound(AudioController::WinSound);
    self.GetWorld().GetScheduler().Delay(
        CompleteDelaySeconds, [&self] { self.GetWorld().Service<BoardEvents>().levelCompleted.Raise(); },
        self.Life());
}

void LevelController::DisposeLevel() {
    LevelController& self = Instance();
    // Stops a build in progress, which would otherwise keep adding tiles while the board shrinks.
    self.StopAllRoutines();
    self._stands = false;
    // Bound to the controller, so the shrink stops with it rather than touch a destroyed board.
    self._disposal = Engine::Tween::To<float>(
                         Engine::TweenTarget::Of(self), [] { return 1.0f; },
                         [tiles = MatchableObjects()](const float& scale) {
                             for (MatchableObjectBehavior* tile : tiles) {
                                 tile->GetTransform().SetLocalScale(Engine::Vector3(scale));
                             }
                         },
                         0.0f, DisposeSeconds)
                         .SetEase(Engine::Ease::BackIn)
                         .OnComplete([&self] {
                             // Tiles go back to their pools only when the shrink has ended, as a
                             // pooled tile could be lent out again while still being scaled.
                             self._model.ClearBoard();
                             self.ReturnAllPools();
                         });
    // Forgotten at once rather than at the end, so a revert cannot bring a tile back onto a
    // shrinking board.
    self._model.ForgetLastPick();
    SlotsController::Dispose([board = Engine::RefTo(self)] {
        // The bar finishes in its own time, and the controller may be gone by then, so the
        // reference is tested first.
        if (board) {
            board->_model.ClearBar();
        }
    });
}

void LevelController::DisposeLevelQuickly() {
    LevelController& self = Instance();
    self.StopAllRoutines();
    self._stands = false;
    // The tiles are found through the model's board, so they have to be scaled down before
    // ClearBoard empties it.
    for (MatchableObjectBehavior* tile : MatchableObjects()) {
        tile->GetTransform().SetLocalScale(Engine::Vector3(0.0f));
    }
    self._model.ClearBoard();
    self._model.ForgetLastPick();
    self.ReturnAllPools();
    SlotsController::DisposeQuickly();
    // Nothing is animated here, so the bar's model is cleared directly instead of in a callback as
    // in DisposeLevel.
    self._model.ClearBar();
}

void LevelController::ReturnAllPools() {
    // Goes through the pools rather than the board, so tiles that already left for the bar are
    // returned too.
    for (const auto& [kind, pool] : _matchableObjectsPools) {
        pool->ReturnAll();
    }
}

}  // namespace Varnex
