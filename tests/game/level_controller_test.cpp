/*
 * Plays whole boards on a stepped clock and checks where tiles land, when input and win events
 * arrive, and what is left after disposal. The order of calls is the same throughout: add a level,
 * Start, then Build, or LoadLevel followed by Advance. Results are read from the lists of
 * LevelController and SlotsController, which are reached by class name without an instance, and
 * from a search of the world itself.
 */
#include "game/level_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <glm/gtx/norm.hpp>
#include <set>
#include <utility>

#include "board_fixture.h"
#include "game/matchable_object_behavior.h"
#include "game/slots_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/material.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/object_pool.h"
#include "platform/engine/transform.h"

namespace TestGame {
namespace {

using Varnex::LevelController;
using Varnex::MatchableObjectBehavior;
using Varnex::SlotsController;

using Cell = std::pair<int, int>;

// Keeps the order of the controller's list, so comparing the result with a written-out vector
// checks the order of placement too.
std::vector<std::array<int, 3>> BoardCells() {
    std::vector<std::array<int, 3>> cells;
    for (const MatchableObjectBehavior* tile : LevelController::MatchableObjects()) {
        cells.push_back({tile->LayerId(), tile->X(), tile->Y()});
    }
    return cells;
}

class LevelControllerTest : public BoardFixture {
  protected:
    LevelControllerTest() : BoardFixture(3) {}

    // Searches the world instead of the controller's list, so it also finds dealt tiles that were
    // not placed: for one filled cell it gives 3 where the list gives 1.
    std::vector<MatchableObjectBehavior*> AllTiles() {
        return world.FindComponents<MatchableObjectBehavior>();
    }
};

TEST_F(LevelControllerTest, OneFilledCellDealsATripleButPlacesOneTile) {
    const auto& level = AddLevel(1, {{"#"}});
    Start();
    Build(level);
    ASSERT_EQ(LevelController::MatchableObjects().size(), 1u);
    const auto dealt = AllTiles();
    ASSERT_EQ(dealt.size(), 3u);
    EXPECT_TRUE(std::all_of(dealt.begin(), dealt.end(), [&](const MatchableObjectBehavior* tile) {
        return tile->GetMatchableObject() == dealt.front()->GetMatchableObject();
    }));
    const auto waiting = std::count_if(dealt.begin(), dealt.end(), [](const MatchableObjectBehavior* tile) {
        return glm::distance2(tile->GetTransform().Position(), Engine::Vector3(-2.0f)) < 1e-6f;
    });
    EXPECT_EQ(waiting, 2);
    EXPECT_EQ(LevelController::PoolOf(*dealt.front()->GetMatchableObject())->CountInUse(), 3);
}

TEST_F(LevelControllerTest, BuildsDeepestLayerFirstRowByRowThenSwitchesInputOn) {
    const auto& level = AddLevel(2, {{"##", "#."}, {"#.#", "...", "#.."}});
    Start();
    LevelController::LoadLevel(level);
    // Layer 1 takes two rows of 0.07 s and its 0.2 s, layer 0 the same, input 0.2 s after that.
    Advance(0.3f);
    // At 0.3 s both filled rows of layer 1 are past (0.14 s) but its 0.2 s wait is not; its tiles
    // join the list only at about 0.34 s.
    EXPECT_TRUE(LevelController::MatchableObjects().empty());
    Advance(0.05f);
    EXPECT_EQ(LevelController::MatchableObjects().size(), 3u);
    Advance(0.52f - 0.35f);
    EXPECT_TRUE(inputOnTimes.empty());
    Advance(0.9f - 0.52f);
    ASSERT_EQ(inputOnTimes.size(), 1u);
    EXPECT_NEAR(inputOnTimes.front(), 0.88, 0.01);
    // Within a layer the last row comes first and x runs upwards: in layer 1, row 2 gives x 0, row
    // 1 is empty, row 0 gives x 0 and 2.
    EXPECT_EQ(BoardCells(), (std::vector<std::array<int, 3>>{
                                {1, 0, 2}, {1, 0, 0}, {1, 2, 0}, {0, 0, 1}, {0, 0, 0}, {0, 1, 0}}));
}

TEST_F(LevelControllerTest, EmptyRowsCostNoTimeButEveryLayerWaits) {
    const auto& level =
        AddLevel(3, {{"...", "...", "..."}, {"....", "....", "....", "...."}, {"...", "###", "..."}});
    Start();
    LevelController::LoadLevel(level);
    Advance(1.2f);
    ASSERT_EQ(inputOnTimes.size(), 1u);
    // One filled row and three layers give 0.07 + 0.6 + 0.2 = 0.87 s. If the nine empty rows cost
    // time too, input would come 0.63 s later.
    EXPECT_NEAR(inputOnTimes.front(), 0.07 + 3 * 0.2 + 0.2, 0.01);
}

TEST_F(LevelControllerTest, PlacesLayersHalfACellApartAndOneUnitLower) {
    const auto& level =
        AddLevel(3, {{"...", "...", ".#."}, {"....", "....", ".#..", "...."}, {"...", "...", ".#."}});
    Start();
    Build(level);
    // Phone screen 1:2, widest layer 4: half width 2.5, orthographic size 5.
    std::map<int, Engine::Vector3> byLayer;
    for (const MatchableObjectBehavior* tile : LevelController::MatchableObjects()) {
        byLayer[tile->LayerId()] = tile->GetTransform().Position();
    }
    // Layers 0 and 2 are equally wide and share x and z. Layer 1 is one cell wider, so the same
    // cell (1, 2) lies half a cell lower on both axes: 2.0 and 6.0 instead of 2.5 and 6.5.
    EXPECT_TRUE(glm::distance2(byLayer[0], {2.5f, 5.0f, 6.5f}) < 1e-6f);
    EXPECT_TRUE(glm::distance2(byLayer[1], {2.0f, 4.0f, 6.0f}) < 1e-6f);
    EXPECT_TRUE(glm::distance2(byLayer[2], {2.5f, 3.0f, 6.5f}) < 1e-6f);
}

TEST_F(LevelControllerTest, ACoveredTileTakenIntoTheBarIsShownAtFullBrightness) {
    const auto& level = AddLevel(1, {{"#"}, {"..", ".#"}, {"#"}});
    Start();
    Build(level);
    MatchableObjectBehavior* covered = nullptr;
    for (MatchableObjectBehavior* tile : LevelController::MatchableObjects()) {
        if (tile->LayerId() == 2) {
            covered = tile;
        }
    }
    ASSERT_NE(covered, nullptr);
    const Engine::Material& look =
        *covered->GetGameObject().GetComponentInChildren<Engine::MeshRenderer>()->GetMaterial();
    ASSERT_GT(look.GetFloat(MatchableObjectBehavior::DepthShade), 0.0f);

    // RemoveMatchable accepts a covered tile: this one is taken from under the other two, which
    // stay on the board. Its shade must reach 0 although nothing above it was removed.
    ASSERT_TRUE(LevelController::RemoveMatchable(*covered));
    Advance(0.55f);
    EXPECT_FLOAT_EQ(look.GetFloat(MatchableObjectBehavior::DepthShade), 0.0f);
}

TEST_F(LevelControllerTest, PickUncoversTheTileBelowWhichTurnsLight) {
    const auto& level = AddLevel(1, {{"#"}, {"..", ".#"}, {"#"}});
    Start();
    Build(level);
    MatchableObjectBehavior* top = nullptr;
    MatchableObjectBehavior* middle = nullptr;
    for (MatchableObjectBehavior* tile : LevelController::MatchableObjects()) {
        if (tile->LayerId() == 0) {
            top = tile;
        } else if (tile->LayerId() == 1) {
            middle = tile;
        }
    }
    ASSERT_NE(top, nullptr);
    ASSERT_NE(middle, nullptr);
    const Engine::Material& look =
        *middle->GetGameObject().GetComponentInChildren<Engine::MeshRenderer>()->GetMaterial();
    EXPECT_FALSE(middle->IsActive());
    EXPECT_GT(look.GetFloat(MatchableObjectBehavior::DepthShade), 0.0f);

    ASSERT_TRUE(LevelController::RemoveMatchable(*top));
    // No time passes between the pick and these checks: the cell is freed and the tile below
    // becomes active within the call. Only the shade is given 0.55 s to reach 0.
    EXPECT_FALSE(LevelController::Model().IsOccupied(0, 0, 0));
    EXPECT_TRUE(middle->IsActive());
    EXPECT_EQ(LevelController::MatchableObjects().size(), 2u);
    Advance(0.55f);
    EXPECT_FLOAT_EQ(look.GetFloat(MatchableObjectBehavior::DepthShade), 0.0f);
    // A tile already in the bar is not on the board: picking it again changes nothing.
    EXPECT_FALSE(LevelController::RemoveMatchable(*top));
    EXPECT_EQ(SlotsController::ObjectsInSlots().size(), 1u);
}

TEST_F(LevelControllerTest, ClearingBoardAndBarWinsHalfASecondAfterTheConfetti) {
    const auto& level = AddLevel(2, {{"##", "#."}});
    Start();
    Build(level);
    DealInOrder();
    for (int pick = 0; pick < 2; ++pick) {
        PickAndLand(0);
    }
    LevelController::CheckLevelFinish();
    EXPECT_EQ(Audio().PlayCount("winSound"), 0);
    LevelController::RemoveMatchable(OnBoard(0));
    // CheckLevelFinish is not called again from here, so the last pick has to lead to the win by
    // itself. The sound is due within 0.41 s, the completed event only in the 0.5 s after that.
    Advance(0.41f);
    EXPECT_EQ(Audio().PlayCount("winSound"), 1);
    EXPECT_EQ(completedCount, 0);
    Advance(0.5f);
    EXPECT_EQ(completedCount, 1);
}

TEST_F(LevelControllerTest, WinTestWaitsForTheBarToEmpty) {
    const auto& level = AddLevel(2, {{"##", "#."}});
    Start();
    Build(level);
    DealInOrder();
    for (int pick = 0; pick < 3; ++pick) {
        LevelController::RemoveMatchable(*LevelController::MatchableObjects().front());
    }
    // The board is empty but the triple has not landed yet.
    LevelController::CheckLevelFinish();
    Advance(0.2f);
    EXPECT_EQ(Audio().PlayCount("winSound"), 0);
}

TEST_F(LevelControllerTest, DisposeEmptiesBothListsAndReturnsEveryTile) {
    const auto& level = AddLevel(2, {{"##", "##"}, {"###", "###", "###"}});
    Start();
    Build(level);
    // back() is the tile placed last, so it belongs to the top layer. The first pick has landed in
    // the bar and the second has been given no time to land when disposal starts.
    PickAndLand(KindIndex(LevelController::MatchableObjects().back()->GetMatchableObject()));
    LevelController::RemoveMatchable(*LevelController::MatchableObjects().back());
    LevelController::DisposeLevel();
    EXPECT_FALSE(LevelController::Model().LastPick().has_value());
    Advance(0.3f);
    EXPECT_FALSE(LevelController::MatchableObjects().empty());
    Advance(0.15f);
    EXPECT_TRUE(LevelController::MatchableObjects().empty());
    EXPECT_TRUE(SlotsController::IsEmpty());
    // The 13 cells need five triples, 15 tiles, so this also shows that the two waiting off the
    // board went back.
    EXPECT_TRUE(world.FindComponents<MatchableObjectBehavior>().empty());
    EXPECT_EQ(failedCount, 0);

    Build(level);
    EXPECT_EQ(LevelController::MatchableObjects().size(), 13u);
    LevelController::DisposeLevelQuickly();
    Advance(Step);
    EXPECT_TRUE(LevelController::MatchableObjects().empty());
    EXPECT_TRUE(world.FindComponents<MatchableObjectBehavior>().empty());
}

TEST_F(LevelControllerTest, LoadRightAfterDisposeKeepsTheNewBoard) {
    const auto& level = AddLevel(2, {{"##", "#."}});
    Start();
    Build(level);
    // Both calls come at the same moment, so the old board is still being cleared while the new
    // one is built. Exactly 3 tiles on the board and 3 in the world mean that no new tile was lost
    // and no old one remains.
    LevelController::DisposeLevel();
    LevelController::LoadLevel(level);
    Advance(1.0f);
    EXPECT_EQ(LevelController::MatchableObjects().size(), 3u);
    EXPECT_EQ(world.FindComponents<MatchableObjectBehavior>().size(), 3u);
}

}  // namespace
}  // namespace TestGame
