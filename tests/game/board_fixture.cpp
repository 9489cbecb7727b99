/*
 * Sets up a small playable board for tests and drives it by ticking the world. The constructor
 * fills the database with tile kinds and subscribes to the board's events, AddLevel turns text
 * rows into levels, Start creates the camera, slots and controllers, and Build loads a level and
 * runs frames until it stands. Picking and the lookups come after that, since they read the board
 * and the bar through the controllers' static calls.
 */
#include "board_fixture.h"

#include <algorithm>

#include "game/audio_controller.h"
#include "game/board_events.h"
#include "game/camera_behavior.h"
#include "game/game_settings.h"
#include "game/level_controller.h"
#include "game/matchable_object_behavior.h"
#include "game/prefs_settings.h"
#include "game/slots_controller.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/image.h"

namespace TestGame {
namespace {

// A fixed screen size keeps results that depend on the layout the same on each machine.
Engine::WorldOptions Options() {
    Engine::WorldOptions options;
    options.assetDirectory = VARNEX_ASSET_DIR;
    options.screen = {1080, 2160, 160.0f};
    return options;
}

// The clip has a name but is given no sound data.
Engine::AudioClipRef Clip(std::string name) {
    auto clip = std::make_shared<Engine::AudioClip>();
    clip->name = std::move(name);
    return clip;
}

}  // namespace

BoardFixture::BoardFixture(int kinds) : world(Options()) {
    // The kinds share one template and one picture symbol, so tests tell them apart by index, name
    // or address.
    for (int index = 0; index < kinds; ++index) {
        Varnex::MatchableObject kind;
        kind.name = "k" + std::to_string(index);
        kind.tileTemplate = "tiles/matchable";
        kind.picture = Engine::Sprite::FromEmoji(kind.name, "🍎");
        database.matchableObjects.push_back(std::move(kind));
    }
    // AddLevel returns references into this vector. Growing past 16 levels could move the elements
    // and leave earlier references dangling.
    database.levels.reserve(16);
    world.Service<Varnex::PrefsSettings>();
    world.Service<Varnex::GameSettings>();
    world.GetResources().RegisterClip(std::string(Varnex::AudioController::ItemClick), Clip("itemClick"));
    world.GetResources().RegisterClip(std::string(Varnex::AudioController::MergeSound), Clip("mergeSound"));
    world.GetResources().RegisterClip(std::string(Varnex::AudioController::WinSound), Clip("winSound"));
    auto& events = world.Service<Varnex::BoardEvents>();
    // Only switching input on is recorded, with the world time at that moment. The handlers
    // capture this, so the fixture must stay at one address while they are subscribed.
    _subscriptions.push_back(events.inputEnabled.Subscribe([this](bool enabled) {
        if (enabled) {
            inputOnTimes.push_back(world.Time().time);
        }
    }));
    _subscriptions.push_back(events.levelFailed.Subscribe([this] { ++failedCount; }));
    _subscriptions.push_back(events.levelCompleted.Subscribe([this] { ++completedCount; }));
}

// Each inner vector is a layer and each string a row, where '#' is a tile and any other character
// an empty cell: "#.#" becomes true, false, true. Row lengths are not checked against
// firstLayerSize.
const Varnex::Level& BoardFixture::AddLevel(int firstLayerSize,
                                            const std::vector<std::vector<std::string>>& layers) {
    Varnex::Level level;
    level.firstLayerSize = firstLayerSize;
    for (const auto& rows : layers) {
        Varnex::Layer layer;
        for (const std::string& row : rows) {
            Varnex::LayerRow cells;
            for (char cell : row) {
                cells.cells.push_back(cell == '#');
            }
            layer.rows.push_back(std::move(cells));
        }
        level.layers.push_back(std::move(layer));
    }
    database.levels.push_back(std::move(level));
    return database.levels.back();
}

// Call this once, because a second call would append further slots to the same list. The slots
// must be complete before SlotsController receives them, and the pools are created once
// LevelController has been given the database.
void BoardFixture::Start() {
    Engine::GameObject& cameraObject = world.CreateObject("BoardCamera");
    camera = &cameraObject.AddComponent<Engine::Camera>();
    cameraObject.AddComponent<Varnex::CameraBehavior>(*camera, nullptr, nullptr);
    for (int slot = 0; slot < SlotCount; ++slot) {
        Engine::GameObject& marker = world.CreateUIObject("Slot" + std::to_string(slot));
        // Slots stand one unit apart, so slot 0 is at x 0.5 and slot 3 at x 3.5.
        marker.GetTransform().SetPosition({0.5f + static_cast<float>(slot), 6.0f, 0.5f});
        slots.push_back(&marker.AddComponent<Engine::Image>());
    }
    world.CreateObject("SlotsController").AddComponent<Varnex::SlotsController>(slots);
    world.CreateObject("LevelController").AddComponent<Varnex::LevelController>(database);
    Varnex::LevelController::CreatePools();
}

void BoardFixture::Build(const Varnex::Level& level) {
    Varnex::LevelController::LoadLevel(level);
    // Building runs over several frames. The limit keeps a build that never ends from hanging the
    // test.
    for (int frame = 0; frame < 100000 && Varnex::LevelController::IsBuilding(); ++frame) {
        world.Tick(Step);
    }
    Advance(0.25f);
}

void BoardFixture::DealInOrder() {
    const auto& board = Varnex::LevelController::MatchableObjects();
    for (std::size_t index = 0; index < board.size(); ++index) {
        // Gives three neighbouring tiles the same kind, then moves on. With two kinds, tiles 0 to
        // 2 get kind 0, tiles 3 to 5 kind 1, and tiles 6 to 8 kind 0 again. At least one kind must
        // exist, or the remainder would divide by zero.
        Varnex::LevelController::SetTileKind(
            *board[index], Kind(static_cast<int>((index / 3) % database.matchableObjects.size())));
    }
}

Varnex::MatchableObjectBehavior& BoardFixture::OnBoard(int kind, int nth) const {
    int seen = 0;
    for (Varnex::MatchableObjectBehavior* tile : Varnex::LevelController::MatchableObjects()) {
        // The counter moves only when the kind matches, so nth counts from zero among tiles of
        // that kind: 2 means the third.
        if (tile->GetMatchableObject() == Kind(kind) && seen++ == nth) {
            return *tile;
        }
    }
    throw std::out_of_range("no such tile on the board");
}

void BoardFixture::PickAndLand(int kind, int nth) {
    Varnex::LevelController::RemoveMatchable(OnBoard(kind, nth));
    // Lets time pass so that the tile has left the board and reached the bar before the test
    // looks.
    Advance(0.5f);
}

std::vector<int> BoardFixture::BarKinds() const {
    std::vector<int> kinds;
    for (const Varnex::MatchableObjectBehavior* tile : Varnex::SlotsController::ObjectsInSlots()) {
        kinds.push_back(KindIndex(tile->GetMatchableObject()));
    }
    return kinds;
}

// Compares addresses, not names, so the pointer must refer to an element of this database. Null or
// a foreign kind gives -1.
int BoardFixture::KindIndex(const Varnex::MatchableObject* kind) const {
    for (std::size_t index = 0; index < database.matchableObjects.size(); ++index) {
        if (&database.matchableObjects[index] == kind) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

Engine::Vector3 BoardFixture::SlotPosition(int slot) const {
    // Before Start, or for an index outside the bar, at throws. A negative slot turns into a huge
    // index and throws as well.
    return slots.at(static_cast<std::size_t>(slot))->GetTransform().Position();
}

}  // namespace TestGame
