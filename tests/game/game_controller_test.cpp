/*
 * Checks how the game flow moves the three stored level ids when a level is completed or finished,
 * when the game launches and when play starts. A test writes the ids with Store, triggers one step
 * on GameController, then compares the ids, the level actually loaded and sometimes the HUD. Ids
 * count from 0 and the default scene has ten levels, so 9 is the last. Calling Store before Build
 * plays the part of an earlier session, while calling it after Build overrides what the launch
 * set.
 */
#include "game/game_controller.h"

#include <gtest/gtest.h>

#include "game/level_controller.h"
#include "game/module_initialiser.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/text.h"
#include "screens/hud/game_canvas_behavior.h"
#include "screens/hud/play_scene.h"
#include "support/log_capture.h"

namespace Varnex {
namespace {

// The stored ids before a step and after it, and the level that step builds.
struct Ids {
    // Counts on past the last level, so it can't serve as an index into the level list.
    int current;
    // Stays within the level list and is never lowered by the steps tested here, except when the
    // stored value lies beyond the list.
    int max;
    // The level that is really built; it parts from current once levels are drawn at random.
    int actual;
};

class GameControllerTest : public testing::Test {
  protected:
    // The stored ids; the game flow's properties write the store directly, so this also works
    // before the controller exists, as a previous session left them.
    void Store(const Ids& ids) {
        ModuleInitialiser::Init(scene.world);
        GameController::SetCurrentLevelId(ids.current);
        GameController::SetMaxLevelReachedId(ids.max);
        GameController::SetActualLevelId(ids.actual);
    }
    static Ids Stored() {
        return {GameController::CurrentLevelId(), GameController::MaxLevelReachedId(),
                GameController::ActualLevelId()};
    }
    // Maps the loaded level back to its id, so a test sees what was built and not just what was
    // stored.
    int LoadedLevel() const { return scene.database->IdOf(*LevelController::CurrentLevel()); }

    PlayScene scene;
};

TEST_F(GameControllerTest, FinishLevelMovesOnWithoutLoweringTheHighestLevelReached) {
    struct Case {
        Ids before;
        Ids after;
    };
    const Case cases[] = {
        {{3, 3, 3}, {4, 4, 4}},
        // The player went back to level 4 through the level selection after reaching level 8.
        {{3, 7, 3}, {4, 7, 4}},
    };
    scene.Build();
    for (const Case& test : cases) {
        Store(test.before);
        GameController::FinishLevel();
        const Ids after = Stored();
        EXPECT_EQ(after.current, test.after.current);
        EXPECT_EQ(after.max, test.after.max);
        EXPECT_EQ(after.actual, test.after.actual);
        EXPECT_EQ(LoadedLevel(), test.after.actual);
        // Checked before game time advances: FinishLevel itself leaves the board's input off.
        EXPECT_FALSE(GameCanvasBehavior::RaycasterEnabled());
        scene.Advance(2.0f);
        // The cases share one scene, so this level has to go before the next case loads its own.
        LevelController::DisposeLevelQuickly();
    }
}

TEST_F(GameControllerTest, AfterTheLastLevelAnotherLevelIsDrawnAndTheCounterKeepsRising) {
    scene.Build();
    Store({9, 9, 9});
    // The first draw hits the level just played and is drawn again.
    scene.world.Random().Script({0.95, 0.35});
    GameController::FinishLevel();
    const Ids after = Stored();
    EXPECT_EQ(after.current, 10);
    EXPECT_EQ(after.max, 9);
    EXPECT_EQ(after.actual, 3);
    EXPECT_EQ(LoadedLevel(), 3);
    // The label shows current plus one, 10 + 1, and not the drawn level 3.
    EXPECT_EQ(GameCanvasBehavior::Instance().GetParts().levelNumber.GetText(), "Level 11");
}

TEST_F(GameControllerTest, WithASingleLevelTheDrawAfterItPlaysThatLevelAgain) {
    scene.database = PlayScene::Database(1);
    scene.Build();
    // The only possible draw is the level just played, so redrawing until another came up would
    // never end.
    Store({0, 0, 0});
    GameController::FinishLevel();
    const Ids after = Stored();
    EXPECT_EQ(after.current, 1);
    EXPECT_EQ(after.max, 0);
    EXPECT_EQ(after.actual, 0);
    EXPECT_EQ(LoadedLevel(), 0);
}

TEST_F(GameControllerTest, LevelCompleteRaisesOnlyTheHighestLevelReached) {
    struct Case {
        Ids before;
        int max;
    };
    const Case cases[] = {
        {{9, 9, 9}, 9},
        {{2, 5, 2}, 5},
        {{2, 2, 2}, 3},
    };
    scene.Build();
    for (const Case& test : cases) {
        Store(test.before);
        GameController::LevelComplete();
        EXPECT_EQ(GameController::MaxLevelReachedId(), test.max);
        // Completing a level only unlocks the next one; moving on to it is left to FinishLevel.
        EXPECT_EQ(GameController::CurrentLevelId(), test.before.current);
        EXPECT_EQ(GameController::ActualLevelId(), test.before.actual);
    }
}

TEST_F(GameControllerTest, ALaunchRestartsTheCountersAtTheHighestLevelReached) {
    // After random levels beyond the last one: the counter had risen past the level list.
    Store({14, 9, 4});
    scene.Build();
    const Ids after = Stored();
    EXPECT_EQ(after.current, 9);
    EXPECT_EQ(after.max, 9);
    EXPECT_EQ(after.actual, 9);
}

TEST_F(GameControllerTest, AStoredLevelBeyondTheListFallsBackToTheLastLevel) {
    // Created before Build so that it catches the message logged during the launch.
    TestSupport::LogCapture log;
    Store({25, 25, 25});
    scene.Build();
    EXPECT_EQ(GameController::MaxLevelReachedId(), 9);
    EXPECT_EQ(GameController::CurrentLevelId(), 9);
    EXPECT_TRUE(log.Contains("levelId 25 is outside the level list; using 9"));
    GameController::LoadLevel(40);
    EXPECT_EQ(LoadedLevel(), 9);
}

TEST_F(GameControllerTest, PlayStartsAtTheHighestLevelReachedAndShowsTheHud) {
    Store({0, 6, 0});
    scene.Build();
    // The launch has already set current and actual to 6; putting them back to 2 shows that Play
    // itself moves them.
    Store({2, 6, 2});
    GameController::Play();
    const Ids after = Stored();
    EXPECT_EQ(after.current, 6);
    EXPECT_EQ(after.actual, 6);
    EXPECT_EQ(LoadedLevel(), 6);
    EXPECT_EQ(GameCanvasBehavior::Instance().GetParts().levelNumber.GetText(), "Level 7");
    EXPECT_TRUE(GameCanvasBehavior::GameCanvas().Enabled());
}

}  // namespace
}  // namespace Varnex
