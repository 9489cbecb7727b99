/*
 * Shows one level in the selection list and starts it when clicked. The setters store the level's
 * state and switch the widgets; the face colour and stars depend on both the open flag and the
 * star count, so one method derives them together. A click hides the selection screen, records the
 * level, and loads it after the fade.
 */
#include "screens/level_selection/level_cell_behavior.h"

#include <string>

#include "game/game_controller.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"
#include "screens/hud/game_canvas_behavior.h"
#include "screens/hud/screen_widgets.h"
#include "screens/level_selection/level_selection_behavior.h"

namespace Varnex {
namespace {

constexpr Engine::Color LockedFace = Engine::Color::FromBytes(214, 206, 196);
constexpr Engine::Color FinishedFace = Engine::Color::FromBytes(200, 236, 190);
// A star not earned stays as a faint outline of its place.
constexpr Engine::Color UnearnedStar = Engine::Color::FromBytes(255, 255, 255, 60);

}  // namespace

LevelCellBehavior::LevelCellBehavior(Engine::Text& levelNumber, Engine::Graphic& currentLevelIndicator,
                                     Engine::Image& lockImage, Engine::Button& button, const Marks& marks)
    : _levelNumber(Engine::RefTo(levelNumber)),
      _currentLevelIndicator(Engine::RefTo(currentLevelIndicator)),
      _lockImage(Engine::RefTo(lockImage)),
      _button(Engine::RefTo(button)),
      _face(Engine::RefTo(marks.face)) {
    for (std::size_t index = 0; index < _stars.size(); ++index) {
        _stars[index] = Engine::RefTo(*marks.stars[index]);
    }
}

void LevelCellBehavior::Awake() {
    _click = _button->onClick.Subscribe([this] { OnClick(); });
}

void LevelCellBehavior::SetLevelNumber(std::int32_t levelId) {
    _levelId = levelId;
    // Level ids count from 0 and players see them from 1, so id 0 reads "1".
    _levelNumber->SetText(std::to_string(levelId + 1));
}

void LevelCellBehavior::SetIsSelected(bool selected) {
    _currentLevelIndicator->SetEnabled(selected);
}

void LevelCellBehavior::SetIsOpened(bool open) {
    _lockImage->SetEnabled(!open);
    _levelNumber->SetEnabled(open);
    // The button's enabled state is also what IsOpened reports, just as the indicator's is for
    // IsSelected.
    _button->SetEnabled(open);
    _opened = open;
    ShowMarks();
}

void LevelCellBehavior::SetStars(int stars) {
    // The marks are redrawn from stored values here and in SetIsOpened, so the two may be called
    // in either order.
    _starCount = stars;
    ShowMarks();
}

void LevelCellBehavior::ShowMarks() {
    // A locked cell shows no stars even when its count is above zero.
    const bool finished = _opened && _starCount > 0;
    _face->SetColor(!_opened ? LockedFace : finished ? FinishedFace : ScreenWidgets::Palette::Panel);
    for (std::size_t index = 0; index < _stars.size(); ++index) {
        _stars[index]->SetEnabled(finished);
        // With a count of 2, stars 0 and 1 are white and any after them faint.
        _stars[index]->SetColor(static_cast<int>(index) < _starCount ? Engine::Color::White() : UnearnedStar);
    }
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
    // The id is copied so the delayed call loads the level that was clicked, even if the cell is
    // given another number during the fade.
    const std::int32_t levelId = _levelId;
    GetWorld().GetScheduler().Delay(
        LevelSelectionBehavior::FadeSeconds,
        [levelId] {
            GameController::LoadLevel(levelId);
            // The label takes the id the controller holds after loading, not the captured one, so
            // it has to follow LoadLevel.
            GameCanvasBehavior::SetLevelNumber(GameController::CurrentLevelId());
            GameCanvasBehavior::Show();
        },
        Life());
}

}  // namespace Varnex
