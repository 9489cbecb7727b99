/*
 * Shows the bar of picked tiles: the board model knows which tile is in which place, and this code
 * moves the objects to match. A picked tile goes through FlyIn to Land, which reports the landing
 * to the model and then clears a triple or raises the failure event. Gaps close through
 * CloseUpLater, CloseUpFrom and MoveToSlot, which holds back tiles still in flight. Revert and the
 * two Dispose methods take tiles out of play again.
 */
#include "game/slots_controller.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/utility/debug.h"
#include "game/audio_controller.h"
#include "game/board_events.h"
#include "game/camera_behavior.h"
#include "game/game_controller.h"
#include "game/game_settings.h"
#include "game/level_controller.h"
#include "game/level_tally.h"
#include "game/matchable_object_behavior.h"
#include "game/prefs_settings.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/world.h"

namespace Varnex {
namespace {

constexpr Engine::Vector3 SlotRotation{90.0f, 0.0f, 0.0f};

// Through the game flow when it runs, so the menu's balance follows; the board also runs on its
// own (tests, tools), and then only the stored balance changes.
void PayCoins(int payout) {
    if (GameController::HasInstance()) {
        GameController::AddCoins(payout);
    } else {
        PrefsSettings::SetInt(
            PrefsSettings::Key::Coins,
            PrefsSettings::SaturatedSum(PrefsSettings::GetInt(PrefsSettings::Key::Coins), payout));
    }
}

}  // namespace

// Each pointer is dereferenced here, so none may be null. Their order is the slot order.
SlotsController::SlotsController(std::vector<Engine::Image*> slots) {
    _slots.reserve(slots.size());
    for (Engine::Image* slot : slots) {
        _slots.push_back(Engine::RefTo(*slot));
    }
}

std::vector<Engine::Image*> SlotsController::Slots() {
    std::vector<Engine::Image*> slots;
    for (const auto& slot : Instance()._slots) {
        slots.push_back(slot.Get());
    }
    return slots;
}

int SlotsController::SlotCount() {
    return static_cast<int>(Instance()._slots.size());
}

bool SlotsController::IsEmpty() {
    return LevelController::Model().Bar().empty();
}

// Follows the order of the model's bar, so a tile's index in the result is its slot; CloseUpFrom
// depends on that.
std::vector<MatchableObjectBehavior*> SlotsController::ObjectsInSlots() {
    return LevelController::ViewsOf(LevelController::Model().Bar());
}

int SlotsController::GetSlotsAvailable() {
    return SlotCount() - static_cast<int>(LevelController::Model().Bar().size());
}

int SlotsController::AmountInSlots(const MatchableObject* kind) {
    return LevelController::Model().CountInBar(kind);
}

void SlotsController::FlyIn(MatchableObjectBehavior& tile, BoardModel::TileId tileId, int slot) {
    // While this flag is set, MoveToSlot queues a shift instead of starting a second move against
    // the flight. Any shift left from before is dropped on the next line.
    tile.SetIsTransitioning(true);
    tile.SetNextTransition(nullptr);
    // A covered tile taken through a gap loses its shade: in the bar nothing covers it.
    tile.SetActive(true, true);

    Engine::Transform& transform = tile.GetTransform();
    Engine::Tween::Move(transform, SlotPosition(slot), FlightSeconds).SetEase(Engine::Ease::SineInOut);
    Engine::Tween::Scale(transform, CameraBehavior::ItemInSlotScale(), FlightSeconds);
    // The three tweens last equally long, so the landing hangs on one of them and runs once. It
    // checks both references because either object may be gone by then.
    Engine::Tween::Rotate(transform, SlotRotation, FlightSeconds)
        .SetEase(Engine::Ease::SineInOut)
        .OnComplete([owner = Engine::RefTo(*this), landing = Engine::RefTo(tile), tileId] {
            if (owner && landing) {
                owner->Land(*landing, tileId);
            }
        });
    // Only tiles to the right of the new one have to make room: a tile flying to slot 2 shifts
    // slots 3 and up.
    CloseUpLater(slot + 1);
}

void SlotsController::Land(MatchableObjectBehavior& tile, BoardModel::TileId tileId) {
    // The flight is over before the queued shift runs, so shifts requested from now on start at
    // once.
    tile.SetIsTransitioning(false);
    tile.RunNextTransition();
    // A flight from a level cleared away since must not touch the tile of the same id in this one.
    if (LevelController::ViewOf(tileId) != &tile) {
        return;
    }
    // The model learns of the tile only on arrival, so a triple clears after its last tile is seen
    // to land. A cleared triple takes precedence over a lost level.
    const BoardModel::Landing landing = LevelController::Land(tileId);
    if (!landing.cleared.empty()) {
        ClearTriple(LevelController::ViewsOf(landing.cleared));
    } else if (landing.lost) {
        GetWorld().Service<BoardEvents>().levelFailed.Raise();
    }
}

void SlotsController::ClearTriple(const std::vector<MatchableObjectBehavior*>& triple) {
    AudioController& audio = GetWorld().Service<AudioController>();
    if (audio.VibrationEnabled()) {
        audio.Vibrate(AudioController::ShortVibration);
    }
    OrventFramework::Utility::Debug::LogError("消除");
    for (MatchableObjectBehavior* tile : triple) {
        Engine::Transform& transform = tile->GetTransform();
        Engine::Tween::Scale(transform, 0.0f, ShrinkSeconds)
            .SetEase(Engine::Ease::SineInOut)
            .OnComplete([&transform] {
                // The full scale is restored once the tile has shrunk away and just before it is
                // switched off, so it is not left at zero size if shown again.
                transform.SetLocalScale(Engine::Vector3(1.0f));
                transform.GetGameObject().SetActive(false);
            });
    }
    const int payout = GameSettings::DrawMatchPayout(GetWorld().Random());
    if (payout > 0) {
        PayCoins(payout);
        GetWorld().Service<LevelTally>().AddCoins(payout);
    }
    // Index size / 2 is the middle tile, 3 / 2 = 1 for a triple, so the list must not be empty.
    // The event is raised even when the payout is 0.
    GetWorld().Service<BoardEvents>().tripleCleared.Raise(
        triple[triple.size() / 2]->GetTransform().Position(), payout);
    CloseUpLater(0);
    // Registered before the pitch is read, so the sound takes this match into account.
    _combo.Register(GetWorld().Time().time);
    audio.PlaySound(AudioController::MergeSound, 1.0f, _combo.Pitch());
    // Comes last, so the payout is already credited when the level may finish.
    LevelController::CheckLevelFinish();
}

// Only the first slot is remembered; the bar itself is read when the delay ends, so picks and
// clears made meanwhile are included.
void SlotsController::CloseUpLater(int first) {
    GetWorld().GetScheduler().Delay(
        CloseUpDelaySeconds, [this, first] { CloseUpFrom(first); }, Life());
}

void SlotsController::CloseUpFrom(int first) {
    const std::vector<MatchableObjectBehavior*> bar = ObjectsInSlots();
    // A start past the end does nothing, which is the usual case after a flight into the last
    // occupied slot.
    for (int slot = std::max(first, 0); slot < static_cast<int>(bar.size()); ++slot) {
        MoveToSlot(*bar[static_cast<std::size_t>(slot)], slot);
    }
}

void SlotsController::MoveToSlot(MatchableObjectBehavior& tile, int slot) {
    const auto move = [owner = Engine::RefTo(*this), slot, moving = Engine::RefTo(tile)] {
        if (owner && moving) {
            Engine::Tween::Move(moving->GetTransform(), owner->SlotPosition(slot), CloseUpSeconds)
                .SetEase(Engine::Ease::SineInOut);
        }
    };
    // A tile in flight gets the shift afterwards, from Land. The target position is looked up when
    // the shift starts, not when it is queued.
    if (tile.IsTransitioning()) {
        tile.SetNextTransition(move);
    } else {
        move();
    }
}

Engine::Vector3 SlotsController::SlotPosition(int slot) const {
    // Handled first, because size() - 1 would wrap around for an empty list. Otherwise the slot is
    // clamped: with 7 markers, slot 9 uses index 6 and slot -1 uses index 0.
    if (_slots.empty()) {
        return Engine::Vector3(0.0f);
    }
    const std::size_t index = std::min(static_cast<std::size_t>(std::max(slot, 0)), _slots.size() - 1);
    const Engine::Image* marker = _slots[index].Get();
    return marker != nullptr ? marker->GetTransform().Position() : Engine::Vector3(0.0f);
}

bool SlotsController::Revert() {
    SlotsController& self = Instance();
    // With nothing to undo, no shift is scheduled and the input event is not raised.
    if (!LevelController::RevertLastPick()) {
        return false;
    }
    // Two waits in a row: the first precedes the shift, the second lasts as long as the shift, so
    // input returns only when the tiles have settled.
    self.GetWorld().GetScheduler().Delay(
        CloseUpDelaySeconds,
        [&self] {
            self.CloseUpFrom(0);
            self.GetWorld().GetScheduler().Delay(
                CloseUpSeconds, [&self] { self.GetWorld().Service<BoardEvents>().inputEnabled.Raise(true); },
                self.Life());
        },
        self.Life());
    return true;
}

void SlotsController::ReturnThreeLast() {
    LevelController::ReturnLastThree();
}

void SlotsController::Dispose(std::function<void()> emptied) {
    SlotsController& self = Instance();
    const std::vector<MatchableObjectBehavior*> bar = ObjectsInSlots();
    // Flights carry their own scale tween, which would compete with the shrink below.
    StopFlights(bar);
    // Bound to the controller, so the shrink stops with it rather than touch a destroyed bar.
    Engine::Tween::To<float>(
        Engine::TweenTarget::Of(self), [] { return 1.0f; },
        [bar](const float& scale) {
            // One tween drives the whole bar, so `emptied` runs once and not per tile. The tiles
            // are those in the bar at the call, held as a copy.
            for (MatchableObjectBehavior* tile : bar) {
                tile->GetTransform().SetLocalScale(Engine::Vector3(scale));
            }
        },
        0.0f, LevelController::DisposeSeconds)
        .SetEase(Engine::Ease::BackIn)
        .OnComplete(std::move(emptied));
}

// Reaches the same end state as Dispose within the call, without an animation or a callback.
void SlotsController::DisposeQuickly() {
    const std::vector<MatchableObjectBehavior*> bar = ObjectsInSlots();
    StopFlights(bar);
    for (MatchableObjectBehavior* tile : bar) {
        tile->GetTransform().SetLocalScale(Engine::Vector3(0.0f));
    }
}

void SlotsController::StopFlights(const std::vector<MatchableObjectBehavior*>& tiles) {
    for (MatchableObjectBehavior* tile : tiles) {
        tile->StopTransition();
    }
}

}  // namespace Varnex
