/*
 * Fills the level selection grid with pooled cells and fades the screen in and out. Showing the
 * screen rebuilds the grid before the fade, so the cells reflect the saved progress at that
 * moment. Taps follow the fade: the raycaster comes on when a fade in completes and goes off as
 * soon as hiding starts. The static calls work on the registered instance, so the component has to
 * exist before they are used.
 */
#include "screens/level_selection/level_selection_behavior.h"

#include "framework/utility/debug.h"
#include "game/game_controller.h"
#include "game/level_database.h"
#include "game/prefs_settings.h"
#include "platform/engine/game_object.h"
#include "platform/engine/pool_manager.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/world.h"
#include "screens/level_selection/level_cell_behavior.h"
#include "screens/menu/group_fade.h"
#include "screens/menu/main_menu_behavior.h"
#include "screens/menu/rect_ref.h"

namespace Varnex {
namespace {

using Key = PrefsSettings::Key;

}  // namespace

// Each element is dereferenced here, so the caller must fill the whole struct; its null defaults
// are only placeholders.
LevelSelectionBehavior::LevelSelectionBehavior(const Elements& elements)
    : _levelSelectionCanvas(Engine::RefTo(*elements.levelSelectionCanvas)),
      _levelSelectionCanvasGroup(Engine::RefTo(*elements.levelSelectionCanvasGroup)),
      _raycaster(Engine::RefTo(*elements.raycaster)),
      _scrollViewRect(RectRef(*elements.scrollViewRect)),
      _contentRect(RectRef(*elements.contentRect)),
      _gridRect(RectRef(*elements.gridRect)) {}

void LevelSelectionBehavior::Awake() {
    // The pool has to be registered under this name before Awake runs. Without it the pointer
    // stays null and Rebuild leaves the grid empty.
    _levelCellPool = GetWorld().Service<Engine::PoolManager>().Pool(LEVEL_CELL_POOL_NAME);
    if (_levelCellPool == nullptr) {
        OrventFramework::Utility::Debug::LogError("LevelSelectionBehavior.Awake = no pool named Level Cell");
    }
}

void LevelSelectionBehavior::Init() {
    Instance().Rebuild();
}

void LevelSelectionBehavior::Rebuild() {
    _cells.clear();
    if (_levelCellPool == nullptr) {
        return;
    }
    // The cells go back before new ones are taken, so a rebuild reuses them. The list was cleared
    // first and keeps no pointers to returned cells.
    _levelCellPool->ReturnAll();
    const int levelCount = GameController::GetLevelDatabase().AmountOfLevels();
    const int currentLevel = PrefsSettings::GetInt(Key::CurrentLevelID);
    const int maxLevelReached = PrefsSettings::GetInt(Key::MaxLevelReached);
    for (int index = 0; index < levelCount; ++index) {
        Engine::GameObject* object = _levelCellPool->Take();
        auto* cell = object != nullptr ? object->GetComponent<LevelCellBehavior>() : nullptr;
        if (cell == nullptr) {
            break;
        }
        Engine::RectTransform& rect = *object->GetRectTransform();
        rect.SetParent(_gridRect.Get(), false);
        rect.SetLocalScale(Engine::Vector3(1.0f));
        rect.SetLocalRotation(Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        // Cells hang from the grid's top left corner, with y falling row by row. Index 5 is column
        // 1, row 1, so its centre lies at (360, -360).
        const auto column = static_cast<float>(index % CellsPerRow);
        const auto row = static_cast<float>(index / CellsPerRow);
        rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect.SetAnchoredPosition({(column + 0.5f) * CellSize, -(row + 0.5f) * CellSize});
        cell->SetLevelNumber(index);
        cell->SetIsSelected(index == currentLevel);
        // Both numbers count from 0: a highest level of 3 opens indices 0 to 3, shown as 1 to 4.
        cell->SetIsOpened(maxLevelReached >= index);
        cell->SetStars(PrefsSettings::BestStars(index));
        _cells.push_back(cell);
    }
    // The division drops the remainder and one row is added: 10 levels give 2 * 240 + 240 = 720,
    // three rows.
    _contentRect->SetSizeWithCurrentAnchors(
        Engine::RectTransform::Axis::Vertical,
        static_cast<float>(levelCount / CellsPerRow) * CellSize + CellSize);
}

void LevelSelectionBehavior::Show() {
    LevelSelectionBehavior& selection = Instance();
    selection.Rebuild();
    selection._levelSelectionCanvas->SetEnabled(true);
    selection._levelSelectionCanvasGroup->SetAlpha(0.0f);
    selection.FadeTo(1.0f);
}

void LevelSelectionBehavior::Hide() {
    LevelSelectionBehavior& selection = Instance();
    selection._raycaster->SetEnabled(false);
    selection.FadeTo(0.0f);
}

void LevelSelectionBehavior::FadeTo(float alpha) {
    FadeGroup(*_levelSelectionCanvasGroup, alpha, FadeSeconds).OnComplete([this, alpha] {
        if (alpha > 0.0f) {
            _raycaster->SetEnabled(true);
        } else {
            _levelSelectionCanvas->SetEnabled(false);
        }
    });
}

void LevelSelectionBehavior::BackButton() {
    Hide();
    // The menu starts to come in after the same 0.4 s that the fade out takes.
    GetWorld().GetScheduler().Delay(
        FadeSeconds, [] { MainMenuBehavior::Show(true); }, Life());
}

}  // namespace Varnex
