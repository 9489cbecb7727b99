#include "game/slots_controller.h"

#include <algorithm>
#include <utility>

#include "framework/utility/debug.h"
#include "game/audio_controller.h"
#include "game/board_events.h"
#include "game/camera_behavior.h"
#include "game/game_controller.h"
#include "game/game_settings.h"
#include "game/level_controller.h"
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
        GameController::SetCoins(PrefsSettings::SaturatedSum(GameController::Coins(), payout));
    } else {
        PrefsSettings::SetInt(
            PrefsSettings::Key::Coins,
            PrefsSettings::SaturatedSum(PrefsSettings::GetInt(PrefsSettings::Key::Coins), payout));
    }
}

}  // namespace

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

int SlotsController::GetSlotsAvailable() {
    return SlotCount() - static_cast<int>(ObjectsInSlots().size());
}

int SlotsController::CalculateIndexSlots(const MatchableObjectBehavior& tile) {
    const auto& bar = ObjectsInSlots();
    const auto sameKind = [&tile](const MatchableObjectBehavior* other) {
        return other->GetMatchableObject() == tile.GetMatchableObject();
    };
    const auto runStart = std::find_if(bar.begin(), bar.end(), sameKind);
    const auto runEnd = std::find_if_not(runStart, bar.end(), sameKind);
    return static_cast<int>(runEnd - bar.begin());
}

void SlotsController::SubmitToSlot(MatchableObjectBehavior& tile) {
    SlotsController& self = Instance();
    const int index = CalculateIndexSlots(tile);
    self._objectsInSlots.insert(self._objectsInSlots.begin() + index, &tile);
    tile.SetIsTransitioning(true);
    tile.SetNextTransition(nullptr);

    Engine::Transform& transform = tile.GetTransform();
    Engine::Tween::Move(transform, self.SlotPosition(index), FlightSeconds).SetEase(Engine::Ease::SineInOut);
    Engine::Tween::Scale(transform, CameraBehavior::ItemInSlotScale(), FlightSeconds);
    Engine::Tween::Rotate(transform, SlotRotation, FlightSeconds)
        .SetEase(Engine::Ease::SineInOut)
        .OnComplete([owner = Engine::RefTo(self), landing = Engine::RefTo(tile)] {
            if (owner && landing) {
                owner->Land(*landing);
            }
        });
    self.CloseUpLater(index + 1);
    self._lastPickedObject = &tile;
}

void SlotsController::Land(MatchableObjectBehavior& tile) {
    tile.SetIsTransitioning(false);
    tile.RunNextTransition();
    if (CheckMatch(tile)) {
        return;
    }
    if (GetSlotsAvailable() > 0 || AnyInFlight()) {
        return;
    }
    GetWorld().Service<BoardEvents>().levelFailed.Raise();
}

bool SlotsController::CheckMatch(MatchableObjectBehavior& tile) {
    const auto& bar = ObjectsInSlots();
    if (bar.empty()) {
        return false;
    }
    const MatchableObject* kind = bar.front()->GetMatchableObject();
    int run = 1;
    for (std::size_t position = 1; position < bar.size(); ++position) {
        if (bar[position]->GetMatchableObject() != kind) {
            kind = bar[position]->GetMatchableObject();
            run = 1;
            continue;
        }
        ++run;
        if (run == 3 && bar[position] == &tile) {
            AudioController& audio = Instance().GetWorld().Service<AudioController>();
            if (audio.VibrationEnabled()) {
                audio.Vibrate(AudioController::ShortVibration);
            }
            OrventFramework::Utility::Debug::LogError("消除");
            RemoveMatch(static_cast<int>(position) - 2);
            return true;
        }
    }
    return false;
}

void SlotsController::RemoveMatch(int start) {
    SlotsController& self = Instance();
    self._lastPickedObject = nullptr;
    auto first = self._objectsInSlots.begin() + start;
    for (auto at = first; at != first + 3; ++at) {
        Engine::Transform& transform = (*at)->GetTransform();
        Engine::Tween::Scale(transform, 0.0f, ShrinkSeconds)
            .SetEase(Engine::Ease::SineInOut)
            .OnComplete([&transform] {
                transform.SetLocalScale(Engine::Vector3(1.0f));
                transform.GetGameObject().SetActive(false);
            });
    }
    self._objectsInSlots.erase(first, first + 3);
    if (const int payout = GameSettings::DrawMatchPayout(self.GetWorld().Random()); payout > 0) {
        PayCoins(payout);
    }
    self.CloseUpLater(0);
    self.GetWorld().Service<AudioController>().PlaySound(AudioController::MergeSound);
    LevelController::CheckLevelFinish();
}

void SlotsController::CloseUpLater(int first) {
    GetWorld().GetScheduler().Delay(
        CloseUpDelaySeconds, [this, first] { CloseUpFrom(first); }, Life());
}

void SlotsController::CloseUpFrom(int first) {
    for (int slot = std::max(first, 0); slot < static_cast<int>(_objectsInSlots.size()); ++slot) {
        MoveToSlot(*_objectsInSlots[static_cast<std::size_t>(slot)], slot);
    }
}

void SlotsController::MoveToSlot(MatchableObjectBehavior& tile, int slot) {
    const auto move = [owner = Engine::RefTo(*this), slot, moving = Engine::RefTo(tile)] {
        if (owner && moving) {
            Engine::Tween::Move(moving->GetTransform(), owner->SlotPosition(slot), CloseUpSeconds)
                .SetEase(Engine::Ease::SineInOut);
        }
    };
    if (tile.IsTransitioning()) {
        tile.SetNextTransition(move);
    } else {
        move();
    }
}

Engine::Vector3 SlotsController::SlotPosition(int slot) const {
    if (_slots.empty()) {
        return Engine::Vector3(0.0f);
    }
    const std::size_t index = std::min(static_cast<std::size_t>(std::max(slot, 0)), _slots.size() - 1);
    const Engine::Image* marker = _slots[index].Get();
    return marker != nullptr ? marker->GetTransform().Position() : Engine::Vector3(0.0f);
}

bool SlotsController::AnyInFlight() const {
    return std::any_of(_objectsInSlots.begin(), _objectsInSlots.end(),
                       [](const MatchableObjectBehavior* tile) { return tile->IsTransitioning(); });
}

int SlotsController::AmountInSlots(const MatchableObject* kind) {
    const auto& bar = ObjectsInSlots();
    return static_cast<int>(std::count_if(
        bar.begin(), bar.end(),
        [kind](const MatchableObjectBehavior* tile) { return tile->GetMatchableObject() == kind; }));
}

const MatchableObject* SlotsController::GetMatchableOfTwo() {
    const auto& bar = ObjectsInSlots();
    for (auto at = bar.begin(); at != bar.end(); ++at) {
        const MatchableObject* kind = (*at)->GetMatchableObject();
        if (std::any_of(bar.begin(), at, [kind](const MatchableObjectBehavior* seen) {
                return seen->GetMatchableObject() == kind;
            })) {
            return kind;
        }
    }
    return nullptr;
}

const MatchableObject* SlotsController::GetRandomMatchableInSlots() {
    const auto& bar = ObjectsInSlots();
    if (bar.empty()) {
        return nullptr;
    }
    const int index = Instance().GetWorld().Random().Range(0, static_cast<int>(bar.size()));
    return bar[static_cast<std::size_t>(index)]->GetMatchableObject();
}

bool SlotsController::Revert() {
    SlotsController& self = Instance();
    MatchableObjectBehavior* target = std::exchange(self._lastPickedObject, nullptr);
    // The extra chance may already have sent the target back; putting it on the board twice
    // would leave it in the board list twice.
    if (target == nullptr || std::find(self._objectsInSlots.begin(), self._objectsInSlots.end(), target) ==
                                 self._objectsInSlots.end()) {
        return false;
    }
    // A tile still flying to the bar must not land after it went back: stop its flight first.
    target->StopTransition();
    LevelController::ReturnMatchable(*target);
    LevelController::ResetActive();
    Engine::Tween::Scale(target->GetTransform(), 1.0f, LevelController::PlaceSeconds);
    std::erase(self._objectsInSlots, target);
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
    SlotsController& self = Instance();
    for (int taken = 0; taken < 3 && !self._objectsInSlots.empty(); ++taken) {
        MatchableObjectBehavior& tile = *self._objectsInSlots.back();
        self._objectsInSlots.pop_back();
        tile.StopTransition();
        Engine::Tween::Scale(tile.GetTransform(), 1.0f, LevelController::PlaceSeconds);
        LevelController::ReturnMatchable(tile);
    }
    LevelController::ResetActive();
}

void SlotsController::Dispose() {
    SlotsController& self = Instance();
    self._lastPickedObject = nullptr;
    self.StopFlights();
    // Bound to the controller, so the shrink stops with it rather than touch a destroyed bar.
    Engine::Tween::To<float>(
        Engine::TweenTarget::Of(self), [] { return 1.0f; },
        [&self](const float& scale) {
            for (MatchableObjectBehavior* tile : self._objectsInSlots) {
                tile->GetTransform().SetLocalScale(Engine::Vector3(scale));
            }
        },
        0.0f, LevelController::DisposeSeconds)
        .SetEase(Engine::Ease::BackIn)
        .OnComplete([&self] { self._objectsInSlots.clear(); });
}

void SlotsController::DisposeQuickly() {
    SlotsController& self = Instance();
    self._lastPickedObject = nullptr;
    self.StopFlights();
    for (MatchableObjectBehavior* tile : self._objectsInSlots) {
        tile->GetTransform().SetLocalScale(Engine::Vector3(0.0f));
    }
    self._objectsInSlots.clear();
}

void SlotsController::StopFlights() {
    for (MatchableObjectBehavior* tile : _objectsInSlots) {
        tile->StopTransition();
    }
}

}  // namespace Varnex
