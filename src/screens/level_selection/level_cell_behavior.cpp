#include "screens/level_selection/level_cell_behavior.h"

#include <string>

#include "game/game_controller.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"
#include "screens/hud/game_canvas_behavior.h"
#include "screens/level_selection/level_selection_behavior.h"

namespace Varnex {

LevelCellBehavior::LevelCellBehavior(Engine::Text& levelNumber, Engine::Graphic& currentLevelIndicator,
                                     Engine::Image& lockImage, Engine::Button& button)
    : _levelNumber(Engine::RefTo(levelNumber)),
      _currentLevelIndicator(Engine::RefTo(currentLevelIndicator)),
      _lockImage(Engine::RefTo(lockImage)),
      _button(Engine::RefTo(button)) {}

void LevelCellBehavior::Awake() {
    _click = _button->onClick.Subscribe([this] { OnClick(); });
}

void LevelCellBehavior::SetLevelNumber(std::int32_t levelId) {
    _levelId = levelId;
    _levelNumber->SetText(std::to_string(levelId + 1));
}

void LevelCellBehavior::SetIsSelected(bool selected) {
    _currentLevelIndicator->SetEnabled(selected);
}

void LevelCellBehavior::SetIsOpened(bool open) {
    _lockImage->SetEnabled(!open);
    _levelNumber->SetEnabled(open);
    _button->SetEnabled(open);
}

bool LevelCellBehavior::IsSelected() const {
    return _currentLevelIndicator->Enabled();
}

bool LevelCellBehavior::IsOpened() const {
    return _button->Enabled();
}

void LevelCellBehavior::OnClick() {
    LevelSelectionBehavior::Hide();
    GameController::SetCurrentLevelId(_levelId);
    GameController::SetActualLevelId(_levelId);
    const std::int32_t levelId = _levelId;
    GetWorld().GetScheduler().Delay(
        LevelSelectionBehavior::FadeSeconds,
        [levelId] {
            GameController::LoadLevel(levelId);
            GameCanvasBehavior::SetLevelNumber(GameController::CurrentLevelId());
            GameCanvasBehavior::Show();
        },
        Life());
}

}  // namespace Varnex
