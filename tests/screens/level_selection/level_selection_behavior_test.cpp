/*
 * Tests the level grid: how tall its content is, how it borrows cells from a pool, which cells are
 * locked or marked, and where a press leads. Progress ids are set on GameController before the
 * grid is rebuilt through Init or opened, so that the cells reflect them. Presses travel through
 * the pointer, and the two fade tests look at the screens just before and just after the switch.
 */
#include "screens/level_selection/level_selection_behavior.h"

#include <gtest/gtest.h>

#include "game/game_controller.h"
#include "game/level_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/pool_manager.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "screens/hud/game_canvas_behavior.h"
#include "screens/level_selection/level_cell_behavior.h"
#include "screens/menu/main_menu_behavior.h"
#include "screens/menu/screens_scene.h"

namespace Varnex {
namespace {

class LevelSelectionBehaviorTest : public testing::Test {
  protected:
    // The menu is sent away and given time to fade out, so that it does not cover the grid or take
    // its presses.
    LevelSelectionBehaviorTest() {
        scene.BuildWithScreens();
        MainMenuBehavior::Hide(false);
        scene.Advance(0.6f);
    }

    // Opens the screen and waits until it takes taps.
    void Open() {
        LevelSelectionBehavior::Show();
        // Slightly longer than the fade, which the tests below place between 0.35 and 0.45
        // seconds.
        scene.Advance(0.45f);
    }
    const std::vector<LevelCellBehavior*>& Cells() { return LevelSelectionBehavior::Instance().Cells(); }
    std::string Number(const LevelCellBehavior& cell) {
        return cell.GetGameObject().FindChild("Face/Level Number")->GetComponent<Engine::Text>()->GetText();
    }
    bool Up() { return scene.Object("Level Selection Canvas").GetComponent<Engine::Canvas>()->Enabled(); }

    ScreensScene scene;
};

TEST_F(LevelSelectionBehaviorTest, ContentHasRoomForTheFullRowsAndOneMore) {
    // The heights follow 240 units a row with four cells to a row and one row added: 9 / 4 + 1 = 3
    // rows in whole numbers, so 720. Eight levels fill two rows exactly and still get the third,
    // while seven get 1 + 1 = 2 rows, so 480.
    const std::pair<int, float> cases[] = {{9, 720.0f}, {8, 720.0f}, {7, 480.0f}, {1, 240.0f}, {12, 960.0f}};
    for (const auto& [levels, height] : cases) {
        // Changing the scene's database is not enough by itself. The grid takes the new count when
        // Init rebuilds it.
        scene.database->levels.resize(static_cast<std::size_t>(levels));
        LevelSelectionBehavior::Init();
        EXPECT_EQ(LevelSelectionBehavior::Instance().ContentRect().Size().y, height) << levels;
        EXPECT_EQ(static_cast<int>(Cells().size()), levels);
    }
}

TEST_F(LevelSelectionBehaviorTest, EveryRebuildLendsExactlyOnePooledCellPerLevel) {
    Engine::ObjectPool& pool =
        *scene.world.Service<Engine::PoolManager>().Pool(LevelSelectionBehavior::LEVEL_CELL_POOL_NAME);
    for (int round = 0; round < 3; ++round) {
        Open();
        LevelSelectionBehavior::Hide();
        scene.Advance(0.5f);
    }
    // The cells stay on loan while the screen is hidden, one for each of the nine levels. If a
    // rebuild did not give back the old ones first, this count would grow with each round.
    EXPECT_EQ(pool.CountInUse(), 9);
    for (int index = 0; index < 9; ++index) {
        EXPECT_EQ(Cells()[static_cast<std::size_t>(index)]->LevelNumber(), index);
        // Cells hold ids from zero but show numbers from one, so the cell at index 0 reads "1".
        EXPECT_EQ(Number(*Cells()[static_cast<std::size_t>(index)]), std::to_string(index + 1));
    }
}

TEST_F(LevelSelectionBehaviorTest, LocksFollowTheHighestLevelAndTheMarkerTheCurrentOne) {
    const struct {
        int current;
        int maxReached;
    } cases[] = {{0, 0}, {2, 5}, {8, 8}};
    // The cases cover both ends and the middle: with current 2 and highest 5, cells 0 to 5 are
    // open, 6 to 8 show the lock, and only cell 2 is marked.
    for (const auto& entry : cases) {
        GameController::SetCurrentLevelId(entry.current);
        GameController::SetMaxLevelReachedId(entry.maxReached);
        LevelSelectionBehavior::Init();
        for (const LevelCellBehavior* cell : Cells()) {
            const int id = cell->LevelNumber();
            EXPECT_EQ(cell->IsOpened(), id <= entry.maxReached) << id;
            EXPECT_EQ(cell->IsSelected(), id == entry.current) << id;
            EXPECT_EQ(cell->GetGameObject().FindChild("Face/Lock")->GetComponent<Engine::Image>()->Enabled(),
                      id > entry.maxReached);
        }
    }
}

TEST_F(LevelSelectionBehaviorTest, ALockedCellCannotBePressed) {
    // With the highest reached id at 0, only the first cell is open, so the cell at index 1 is
    // locked.
    GameController::SetMaxLevelReachedId(0);
    Open();
    scene.Press(Cells()[1]->GetGameObject().FindChild("Face")->GetTransform());
    // A second is well past the fade, so a press that had been accepted would show the game canvas
    // by now.
    scene.Advance(1.0f);
    EXPECT_TRUE(Up());
    EXPECT_FALSE(GameCanvasBehavior::GameCanvas().Enabled());
}

TEST_F(LevelSelectionBehaviorTest, ACellStartsItsLevelAfterTheFade) {
    GameController::SetMaxLevelReachedId(5);
    Open();
    scene.Press(Cells()[3]->GetGameObject().FindChild("Face")->GetTransform());
    // The ids change with the press itself, before the fade has run. The highest reached level
    // stays at 5, because playing an earlier level must not lower it.
    EXPECT_EQ(GameController::CurrentLevelId(), 3);
    EXPECT_EQ(GameController::ActualLevelId(), 3);
    EXPECT_EQ(GameController::MaxLevelReachedId(), 5);
    // After 0.35 seconds the game is still hidden, and by 0.45 the screens have changed places.
    scene.Advance(0.35f);
    EXPECT_FALSE(GameCanvasBehavior::GameCanvas().Enabled());
    scene.Advance(0.1f);
    EXPECT_FALSE(Up());
    EXPECT_TRUE(GameCanvasBehavior::GameCanvas().Enabled());
    EXPECT_EQ(LevelController::CurrentLevel(), GameController::GetLevelDatabase().GetLevel(3));
    EXPECT_EQ(GameCanvasBehavior::Instance().GetParts().levelNumber.GetText(), "Level 4");
}

TEST_F(LevelSelectionBehaviorTest, BackReturnsToTheMenuAfterTheFade) {
    Open();
    scene.Press(scene.Named("Level Selection Canvas/Back Button"));
    scene.Advance(0.35f);
    EXPECT_FALSE(scene.Object("Main Menu Canvas").GetComponent<Engine::Canvas>()->Enabled());
    scene.Advance(0.1f);
    EXPECT_FALSE(Up());
    EXPECT_TRUE(scene.Object("Main Menu Canvas").GetComponent<Engine::Canvas>()->Enabled());
}

}  // namespace
}  // namespace Varnex
