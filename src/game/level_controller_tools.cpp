// The help tools of the board: Tip picks the tiles that complete a triple, Shuffle swaps the
// board's tiles among their places. Both ignore covering: a tile under others is taken or moved
// just the same.
#include <algorithm>
#include <utility>

#include "game/board_events.h"
#include "game/level_controller.h"
#include "game/matchable_object_behavior.h"
#include "game/slots_controller.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"

namespace Varnex {
namespace {

// The first `count` tiles (or all when there are fewer), in order.
std::vector<MatchableObjectBehavior*> FirstOf(const std::vector<MatchableObjectBehavior*>& tiles,
                                              std::size_t count) {
    return {tiles.begin(), tiles.begin() + static_cast<std::ptrdiff_t>(std::min(count, tiles.size()))};
}

}  // namespace

void LevelController::RemoveAsTip() {
    LevelController& self = Instance();
    const int free = SlotsController::GetSlotsAvailable();
    if (free >= 3) {
        RemoveRandomThree();
    } else if (free == 2) {
        const MatchableObject* kind = SlotsController::GetRandomMatchableInSlots();
        const int inBar = SlotsController::AmountInSlots(kind);
        self.PickTogether(FirstOf(self.BoardTilesOfKind(kind), inBar == 2 ? 1 : 2));
        SlotsController::ClearLastPickedObject();
    } else if (const MatchableObject* kind = SlotsController::GetMatchableOfTwo()) {
        if (std::vector<MatchableObjectBehavior*> first = FirstOf(self.BoardTilesOfKind(kind), 1);
            !first.empty()) {
            self.PickTogether(std::move(first));
            SlotsController::ClearLastPickedObject();
        }
    }
    self.EnableInputLater(ToolInputSeconds);
}

void LevelController::RemoveRandomThree() {
    LevelController& self = Instance();
    int topLayer = 0;
    while (topLayer < self._levelRepresentation.AmountOfLayers() &&
           !self._levelRepresentation.HasLayer(topLayer)) {
        ++topLayer;
    }
    std::vector<MatchableObjectBehavior*> onTop;
    std::copy_if(self._matchableObjects.begin(), self._matchableObjects.end(), std::back_inserter(onTop),
                 [topLayer](const MatchableObjectBehavior* tile) { return tile->LayerId() == topLayer; });
    if (onTop.empty()) {
        return;
    }
    MatchableObjectBehavior* chosen =
        onTop[static_cast<std::size_t>(self.GetWorld().Random().Range(0, static_cast<int>(onTop.size())))];
    const int inBar = SlotsController::AmountInSlots(chosen->GetMatchableObject());
    std::vector<MatchableObjectBehavior*> others = self.BoardTilesOfKind(chosen->GetMatchableObject());
    std::erase(others, chosen);

    // Enough to complete the triple, using the bar's tiles of the kind first.
    const std::size_t wanted = others.size() < 2 ? others.size() : inBar == 1 ? 1 : inBar == 2 ? 0 : 2;
    std::vector<MatchableObjectBehavior*> picked{chosen};
    const std::vector<MatchableObjectBehavior*> completing = FirstOf(others, wanted);
    picked.insert(picked.end(), completing.begin(), completing.end());
    self.PickTogether(std::move(picked));
    SlotsController::ClearLastPickedObject();
}

std::vector<MatchableObjectBehavior*> LevelController::BoardTilesOfKind(const MatchableObject* kind) const {
    std::vector<MatchableObjectBehavior*> tiles;
    std::copy_if(_matchableObjects.begin(), _matchableObjects.end(), std::back_inserter(tiles),
                 [kind](const MatchableObjectBehavior* tile) { return tile->GetMatchableObject() == kind; });
    return tiles;
}

// The tools take covered tiles too, so each is marked free first; one tile goes through
// RemoveMatchable, several through RemoveMatchables.
void LevelController::PickTogether(std::vector<MatchableObjectBehavior*> tiles) {
    if (tiles.empty()) {
        return;
    }
    for (MatchableObjectBehavior* tile : tiles) {
        tile->SetActive(true, true);
    }
    if (tiles.size() == 1) {
        RemoveMatchable(*tiles.front());
    } else {
        RemoveMatchables(tiles);
    }
}

void LevelController::Shuffle() {
    LevelController& self = Instance();
    std::vector<MatchableObjectBehavior*>& board = self._matchableObjects;
    for (int n = static_cast<int>(board.size()); n >= 2; --n) {
        const int drawn = self.GetWorld().Random().Range(0, n);
        std::swap(board[static_cast<std::size_t>(n - 1)], board[static_cast<std::size_t>(drawn)]);
    }
    self.StartRoutine(self.ShuffleRoutine());
}

Engine::Routine LevelController::ShuffleRoutine() {
    const std::vector<MatchableObjectBehavior*> order = _matchableObjects;
    const std::size_t pairs = order.size() / 2;
    for (std::size_t index = 0; index < pairs; ++index) {
        MatchableObjectBehavior& first = *order[index];
        MatchableObjectBehavior& second = *order[order.size() - 1 - index];
        Engine::Tween::Scale(first.GetTransform(), 0.0f, ShuffleShrinkSeconds).SetEase(Engine::Ease::BackIn);
        Engine::Tween::Scale(second.GetTransform(), 0.0f, ShuffleShrinkSeconds)
            .SetEase(Engine::Ease::BackIn)
            .OnComplete([a = Engine::RefTo(first), b = Engine::RefTo(second)] {
                if (!a || !b) {
                    return;
                }
                a->SwapPositions(*b);
                Engine::Tween::Scale(a->GetTransform(), 1.0f, ShuffleShrinkSeconds)
                    .SetEase(Engine::Ease::BackOut);
                Engine::Tween::Scale(b->GetTransform(), 1.0f, ShuffleShrinkSeconds)
                    .SetEase(Engine::Ease::BackOut)
                    .OnComplete([a, b] {
                        if (a && b) {
                            a->SetActive(a->IsActive(), true);
                            b->SetActive(b->IsActive(), true);
                        }
                    });
            });
        if (index + 1 < pairs) {
            co_await Engine::WaitSeconds(ShufflePairSeconds);
        }
    }
    EnableInputLater(ShuffleInputSeconds);
}

}  // namespace Varnex
