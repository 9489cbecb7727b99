/*
 * Drives the bar of picked tiles through picks on a built board and checks its order, flights,
 * triple matches, failure, returns, coin pay and disposal. A pick enters the bar's list at once,
 * while its flight, the closing up of its neighbours and the removal of a triple play out as the
 * clock advances. The tests therefore check the state at chosen moments between calls to Advance.
 * Picks go in through LevelController and the bar is read through static calls on SlotsController,
 * so both must agree about which tiles have left the board.
 */
#include "game/slots_controller.h"

#include <gtest/gtest.h>

#include <glm/gtx/norm.hpp>

#include "board_fixture.h"
#include "game/camera_behavior.h"
#include "game/game_settings.h"
#include "game/level_controller.h"
#include "game/matchable_object_behavior.h"
#include "game/prefs_settings.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace TestGame {
namespace {

using Varnex::LevelController;
using Varnex::MatchableObjectBehavior;
using Varnex::SlotsController;

// Compares the squared distance, so the limit of 1e-6 accepts points less than 0.001 units apart.
bool Near(const Engine::Vector3& a, const Engine::Vector3& b) {
    return glm::distance2(a, b) < 1e-6f;
}

// One free layer of 21 tiles: seven kinds, three tiles each.
class SlotsControllerTest : public BoardFixture {
  protected:
    SlotsControllerTest() : BoardFixture(7) {
        // Four full rows of five and a single tile in the last row give the 21 tiles, enough for
        // one triple of each kind.
        const auto& level = AddLevel(5, {{"#####", "#####", "#####", "#####", "#...."}});
        Start();
        Build(level);
        DealInOrder();
    }
};

TEST_F(SlotsControllerTest, PickFliesIntoItsSlotAndTheTilesBehindCloseUpLater) {
    PickAndLand(0);
    PickAndLand(1);
    ASSERT_EQ(BarKinds(), (std::vector<int>{0, 1}));
    MatchableObjectBehavior& second = OnBoard(0);
    // Held by pointer because its index changes from 1 to 2 when the next pick goes in before it.
    MatchableObjectBehavior* kindOne = SlotsController::ObjectsInSlots()[1];

    LevelController::RemoveMatchable(second);
    // No time has passed yet: the new tile is already listed beside its own kind, not at the end.
    EXPECT_EQ(BarKinds(), (std::vector<int>{0, 0, 1}));
    EXPECT_TRUE(second.IsTransitioning());
    // At 0.28 s the kind 1 tile still stands at slot 1, although the list has it at index 2. By
    // 0.43 s it has moved over and the pick has landed.
    Advance(0.28f);
    EXPECT_TRUE(Near(kindOne->GetTransform().Position(), SlotPosition(1)));
    Advance(0.15f);
    EXPECT_TRUE(Near(kindOne->GetTransform().Position(), SlotPosition(2)));
    EXPECT_FALSE(second.IsTransitioning());
    EXPECT_TRUE(Near(second.GetTransform().Position(), SlotPosition(1)));
    EXPECT_NEAR(second.GetTransform().LocalScale().x, Varnex::CameraBehavior::ItemInSlotScale(), 1e-5f);
    EXPECT_TRUE(Near(second.GetTransform().EulerAngles(), {90.0f, 0.0f, 0.0f}));
}

TEST_F(SlotsControllerTest, ThirdLandingRemovesTheTripleAndTheRestClosesUp) {
    Varnex::PrefsSettings::SetInt(Varnex::PrefsSettings::Key::Coins, 0);
    PickAndLand(0);
    PickAndLand(0);
    PickAndLand(1);
    MatchableObjectBehavior& third = OnBoard(0);
    MatchableObjectBehavior* kindOne = SlotsController::ObjectsInSlots()[2];
    LevelController::RemoveMatchable(third);
    ASSERT_EQ(BarKinds(), (std::vector<int>{0, 0, 0, 1}));
    // Three of a kind are listed, but the match waits for the third tile to land.
    EXPECT_EQ(Audio().PlayCount("mergeSound"), 0);

    Advance(0.41f);
    EXPECT_EQ(BarKinds(), (std::vector<int>{1}));
    EXPECT_EQ(Audio().PlayCount("mergeSound"), 1);
    EXPECT_FALSE(LevelController::Model().LastPick().has_value());
    // The triple has left the list at 0.41 s while its object is still active; by 0.83 s it is
    // inactive and the remaining tile has closed up to slot 0.
    EXPECT_TRUE(third.GetGameObject().ActiveSelf());
    Advance(0.42f);
    EXPECT_FALSE(third.GetGameObject().ActiveSelf());
    EXPECT_TRUE(Near(kindOne->GetTransform().Position(), SlotPosition(0)));
    // The match cleared the last pick, so there is nothing to take back.
    EXPECT_FALSE(SlotsController::Revert());
}

TEST_F(SlotsControllerTest, FullBarFailsOnceNothingFliesAndIgnoresFurtherPicks) {
    // Six different kinds cannot match, and they leave one of the seven slots free for the next
    // pick.
    for (int kind = 0; kind < 6; ++kind) {
        PickAndLand(kind);
    }
    LevelController::RemoveMatchable(OnBoard(6));
    Advance(0.2f);
    LevelController::RemoveMatchable(OnBoard(5));  // no slot left for it: ignored
    EXPECT_EQ(BarKinds(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    // 21 tiles less the seven in the bar: the ignored tile is still on the board.
    EXPECT_EQ(LevelController::MatchableObjects().size(), 14u);
    EXPECT_EQ(failedCount, 0);
    // Now 0.45 s after the seventh pick, which has landed. The further second below shows that the
    // failure is reported only once.
    Advance(0.25f);
    EXPECT_EQ(failedCount, 1);
    Advance(1.0f);
    EXPECT_EQ(failedCount, 1);
}

TEST_F(SlotsControllerTest, FullBarFailsOnlyAfterTheLastFlightLands) {
    for (int kind = 0; kind < 5; ++kind) {
        PickAndLand(kind);
    }
    LevelController::RemoveMatchable(OnBoard(5));
    Advance(0.2f);
    LevelController::RemoveMatchable(OnBoard(6));
    Advance(0.25f);  // the first of the two has landed into a full bar, the second still flies
    EXPECT_EQ(failedCount, 0);
    // At 0.65 s the second tile has flown for 0.45 s, so both are down and the failure is due.
    Advance(0.2f);
    EXPECT_EQ(failedCount, 1);
}

TEST_F(SlotsControllerTest, RevertDuringTheFlightPutsTheTileBackAndItsLandingDoesNothing) {
    MatchableObjectBehavior& tile = OnBoard(3);
    const Engine::Vector3 cell = tile.GetTransform().Position();
    const double pickedAt = world.Time().time;
    LevelController::RemoveMatchable(tile);
    Advance(0.2f);
    ASSERT_TRUE(SlotsController::Revert());
    EXPECT_TRUE(SlotsController::IsEmpty());
    EXPECT_FALSE(tile.IsTransitioning());
    // This runs to 0.65 s after the pick, past the time the cancelled flight would have ended, so
    // a late landing would show up here.
    Advance(0.45f);
    EXPECT_TRUE(Near(tile.GetTransform().Position(), cell));
    EXPECT_NEAR(tile.GetTransform().LocalScale().x, 1.0f, 1e-5f);
    EXPECT_EQ(LevelController::MatchableObjects().back(), &tile);
    EXPECT_TRUE(LevelController::Model().IsOccupied(0, tile.X(), tile.Y()));
    ASSERT_FALSE(inputOnTimes.empty());
    // The revert came 0.2 s after the pick and input returns 0.4 s after that, when the tile is
    // home.
    EXPECT_NEAR(inputOnTimes.back() - pickedAt, 0.2 + 0.4, 0.02);
    EXPECT_FALSE(SlotsController::Revert());
    EXPECT_EQ(failedCount, 0);
}

TEST_F(SlotsControllerTest, ReturnThreeLastSendsTheLastThreeBackToTheBoard) {
    for (int kind : {0, 0, 1, 2, 3}) {
        PickAndLand(kind);
    }
    ASSERT_EQ(BarKinds(), (std::vector<int>{0, 0, 1, 2, 3}));
    MatchableObjectBehavior* last = SlotsController::ObjectsInSlots().back();
    SlotsController::ReturnThreeLast();
    EXPECT_EQ(BarKinds(), (std::vector<int>{0, 0}));
    // Five picks left 16 tiles at indices 0 to 15. Three returns make 19, and the first tile
    // returned takes index 16.
    EXPECT_EQ(LevelController::MatchableObjects().size(), 19u);
    // Taken from the end of the bar: the last tile goes back first.
    EXPECT_EQ(LevelController::MatchableObjects()[16], last);
    // The last pick is still recorded after the return, so Revert below has to refuse by the
    // tile's place and not by a missing record.
    EXPECT_EQ(LevelController::ViewOf(LevelController::Model().LastPick().value_or(-1)), last);
    Advance(0.45f);
    EXPECT_NEAR(last->GetTransform().LocalScale().x, 1.0f, 1e-5f);
    // The revert target is already back on the board: nothing to revert.
    EXPECT_FALSE(SlotsController::Revert());
    EXPECT_EQ(LevelController::MatchableObjects().size(), 19u);
}

TEST_F(SlotsControllerTest, MatchPaysByTheCoinDraw) {
    using Varnex::PrefsSettings;
    PrefsSettings::SetInt(PrefsSettings::Key::Coins, 10);
    const int pay = Varnex::GameSettings::CoinsForMatch();
    const float chance = Varnex::GameSettings::CoinsForMatchChance();
    // Half the chance is a draw below it only when the chance is above zero.
    ASSERT_GT(chance, 0.0f);
    for (int pick = 0; pick < 3; ++pick) {
        LevelController::RemoveMatchable(OnBoard(4));
    }
    // The draw is scripted before time advances because the match, and with it the draw, comes
    // when the tiles land.
    world.Random().Script({chance * 0.5});  // the draw under the chance pays
    Advance(0.5f);
    EXPECT_EQ(PrefsSettings::GetInt(PrefsSettings::Key::Coins), 10 + pay);
    for (int pick = 0; pick < 3; ++pick) {
        LevelController::RemoveMatchable(OnBoard(5));
    }
    // A draw of 1.0 is not under the chance, so this match leaves the coins unchanged.
    world.Random().Script({1.0});
    Advance(0.5f);
    EXPECT_EQ(PrefsSettings::GetInt(PrefsSettings::Key::Coins), 10 + pay);
}

TEST_F(SlotsControllerTest, DisposeShrinksAndEmptiesTheBarAndStopsFlights) {
    PickAndLand(0);
    LevelController::RemoveMatchable(OnBoard(1));
    LevelController::DisposeLevel();
    EXPECT_FALSE(LevelController::Model().LastPick().has_value());
    // One tile has landed and one is flying when the level goes. The last pick is cleared at once,
    // but the bar still holds tiles at 0.2 s and is empty by 0.45 s.
    Advance(0.2f);
    EXPECT_FALSE(SlotsController::IsEmpty());
    Advance(0.25f);
    EXPECT_TRUE(SlotsController::IsEmpty());
    EXPECT_EQ(failedCount, 0);
}

}  // namespace
}  // namespace TestGame
