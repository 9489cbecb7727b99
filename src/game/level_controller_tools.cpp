// The help tools of the board, as the model chooses them: Tip picks the tiles that complete a
// triple, Shuffle swaps the board's tiles among their places. Both ignore covering: a tile under
// others is taken or moved just the same.
#include <utility>
#include <vector>

#include "game/level_controller.h"
#include "game/matchable_object_behavior.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"

namespace Varnex {

void LevelController::RemoveAsTip() {
    LevelController& self = Instance();
    const BoardModel::TipChoice choice = self._model.ChooseTip(self.Draw());
    self.PickTogether(choice.tiles);
    if (choice.forgetsLastPick) {
        self._model.ForgetLastPick();
    }
    self.EnableInputLater(ToolInputSeconds);
}

// The tools take covered tiles too, so each one taken is shown free.
void LevelController::PickTogether(const std::vector<BoardModel::TileId>& tiles) {
    if (tiles.empty()) {
        return;
    }
    for (MatchableObjectBehavior* tile : ViewsOf(tiles)) {
        if (Pick(*tile)) {
            tile->SetActive(true, true);
        }
    }
    ResetActive();
}

BoardModel::DrawIndex LevelController::Draw() {
    return [&random = GetWorld().Random()](int count) { return random.Range(0, count); };
}

void LevelController::Shuffle() {
    LevelController& self = Instance();
    self.StartRoutine(self.ShuffleRoutine(self._model.Shuffle(self.Draw())));
}

Engine::Routine LevelController::ShuffleRoutine(
    std::vector<std::pair<BoardModel::TileId, BoardModel::TileId>> pairs) {
    for (std::size_t index = 0; index < pairs.size(); ++index) {
        MatchableObjectBehavior& first = *ViewOf(pairs[index].first);
        MatchableObjectBehavior& second = *ViewOf(pairs[index].second);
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
        if (index + 1 < pairs.size()) {
            co_await Engine::WaitSeconds(ShufflePairSeconds);
        }
    }
    EnableInputLater(ShuffleInputSeconds);
}

}  // namespace Varnex
