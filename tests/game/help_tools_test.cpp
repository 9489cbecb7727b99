#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtx/norm.hpp>

#include "board_fixture.h"
#include "game/help_button_behavior.h"
#include "game/level_controller.h"
#include "game/matchable_object_behavior.h"
#include "game/slots_controller.h"
#include "platform/engine/transform.h"

namespace TestGame {
namespace {

using Varnex::LevelController;
using Varnex::MatchableObjectBehavior;
using Varnex::SlotsController;

constexpr int A = 0, B = 1, C = 2, D = 3, E = 4, F = 5;

struct TipCase {
    const char* name;
    std::vector<int> bar;
    // Fractions for the draws of the tool and of the landing's coin draw.
    std::vector<double> draws;
    std::vector<int> barAfterLanding;
    // A pick clears the revert target; with nothing picked it stays.
    bool picks = true;
};

// One free layer of 21 tiles dealt in board order over six kinds: six A, three of each other kind.
class TipTest : public BoardFixture, public testing::WithParamInterface<TipCase> {
  protected:
    TipTest() : BoardFixture(6) {
        const auto& level = AddLevel(5, {{"#####", "#####", "#####", "#####", "#...."}});
        Start();
        Build(level);
        DealInOrder();
    }
};

// Which tiles Tip chooses is a rule of the model; here the board has to pick them, let them land
// and switch input on again, or leave everything as it is when there is nothing to pick.
INSTANTIATE_TEST_SUITE_P(
    Bars, TipTest,
    testing::Values(
        // Five free: a random top tile T (an A here) and enough of its kind to complete with the bar's A.
        TipCase{"FiveFree", {A, B}, {0.0, 1.0}, {B}},
        // One free and no kind twice: nothing is picked.
        TipCase{"OneFreeNoPair", {A, B, C, D, E, F}, {}, {A, B, C, D, E, F}, false}),
    [](const testing::TestParamInfo<TipCase>& param) { return param.param.name; });

TEST_P(TipTest, PicksWhatCompletesATripleAndSwitchesInputOnAfterwards) {
    for (int kind : GetParam().bar) {
        PickAndLand(kind);
    }
    ASSERT_EQ(BarKinds(), GetParam().bar);
    inputOnTimes.clear();
    const double usedAt = world.Time().time;
    world.Random().Script(GetParam().draws);
    LevelController::RemoveAsTip();
    EXPECT_EQ(!LevelController::Model().LastPick().has_value(), GetParam().picks);
    Advance(0.45f);
    EXPECT_EQ(BarKinds(), GetParam().barAfterLanding);
    ASSERT_EQ(inputOnTimes.size(), 1u);
    EXPECT_NEAR(inputOnTimes.front() - usedAt, 0.4, 0.01);
    EXPECT_EQ(failedCount, 0);
}

class BoardToolsTest : public BoardFixture {
  protected:
    BoardToolsTest() : BoardFixture(2) {}
};

TEST_F(BoardToolsTest, TipTakesCoveredTilesOfTheTopTilesKind) {
    // Board order: layer 2's tile, layer 1's four (rows y = 1 then 0), layer 0's: A A A B B B.
    const auto& level = AddLevel(1, {{"#"}, {"##", "##"}, {"#"}});
    Start();
    Build(level);
    DealInOrder();
    LevelController::RemoveAsTip();
    EXPECT_EQ(BarKinds(), (std::vector<int>{B, B, B}));
    Advance(0.45f);
    EXPECT_TRUE(SlotsController::IsEmpty());
    EXPECT_EQ(LevelController::MatchableObjects().size(), 3u);
    EXPECT_FALSE(LevelController::Model().HasLayer(0));
}

TEST_F(BoardToolsTest, TipOnAnEmptyBoardPicksNothing) {
    const auto& level = AddLevel(1, {{"."}});
    Start();
    Build(level);
    inputOnTimes.clear();
    LevelController::RemoveAsTip();
    Advance(0.45f);
    EXPECT_TRUE(SlotsController::IsEmpty());
    EXPECT_EQ(inputOnTimes.size(), 1u);
}

TEST_F(BoardToolsTest, ShuffleSwapsPairsFromBothEndsAndLeavesTheMiddle) {
    const auto& level = AddLevel(2, {{"##", "#."}, {"...", ".#.", ".#."}});
    Start();
    Build(level);
    std::vector<Engine::Vector3> before;
    std::vector<std::array<int, 3>> cellsBefore;
    LevelController::Shuffle();
    const double startedAt = world.Time().time;
    const auto order = LevelController::MatchableObjects();
    ASSERT_EQ(order.size(), 5u);
    for (const MatchableObjectBehavior* tile : order) {
        before.push_back(tile->GetTransform().Position());
        cellsBefore.push_back({tile->LayerId(), tile->X(), tile->Y()});
    }
    inputOnTimes.clear();

    Advance(0.43f);  // the first pair has swapped, the second (0.07 s later) not yet
    EXPECT_EQ(order[0]->X(), cellsBefore[4][1]);
    EXPECT_EQ(order[0]->LayerId(), cellsBefore[4][0]);
    EXPECT_EQ(order[1]->LayerId(), cellsBefore[1][0]);
    EXPECT_EQ(order[1]->Y(), cellsBefore[1][2]);
    ASSERT_EQ(inputOnTimes.size(), 1u);
    EXPECT_NEAR(inputOnTimes.front() - startedAt, 0.37, 0.01);

    Advance(0.6f);
    for (std::size_t index = 0; index < order.size(); ++index) {
        const std::size_t partner = order.size() - 1 - index;
        EXPECT_TRUE(glm::distance2(order[index]->GetTransform().Position(), before[partner]) < 1e-6f)
            << index;
        EXPECT_EQ(order[index]->LayerId(), cellsBefore[partner][0]);
        EXPECT_NEAR(order[index]->GetTransform().LocalScale().x, 1.0f, 1e-5f);
    }
    // Every cell is still taken: only the kinds moved.
    for (const MatchableObjectBehavior* tile : order) {
        EXPECT_TRUE(LevelController::Model().IsOccupied(tile->LayerId(), tile->X(), tile->Y()));
        EXPECT_EQ(tile->IsActive(),
                  LevelController::Model().IsUncovered(tile->LayerId(), tile->X(), tile->Y()));
    }
}

TEST(HelpButtonBehaviorTest, NamesTheTools) {
    EXPECT_EQ(Varnex::HelpButtonBehavior::GetName(Varnex::HelpButtonType::Revert), "Revert");
    EXPECT_EQ(Varnex::HelpButtonBehavior::GetName(Varnex::HelpButtonType::Tip), "Tips");
    EXPECT_EQ(Varnex::HelpButtonBehavior::GetName(Varnex::HelpButtonType::Shuffle), "Shuffle");
    EXPECT_EQ(Varnex::HelpButtonBehavior::GetName(static_cast<Varnex::HelpButtonType>(7)), "");
}

}  // namespace
}  // namespace TestGame
