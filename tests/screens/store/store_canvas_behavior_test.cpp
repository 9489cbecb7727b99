/*
 * Tests buying tools in the store, from a tool with no uses left to the purchase and the return to
 * the HUD. OpenFor sets the balance, empties all three tools and presses one of them, and the
 * tests then use the store's own buttons and read its labels back. The balance and the tool
 * amounts live in GameController, so a purchase is checked there as well as in the store and on
 * the HUD badges. Tests that open the store several times close it and wait for the fade, because
 * the HUD takes no presses before that.
 */
#include "screens/store/store_canvas_behavior.h"

#include <gtest/gtest.h>

#include <string>

#include "game/game_controller.h"
#include "game/game_settings.h"
#include "game/help_button_behavior.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "screens/hud/game_canvas_behavior.h"
#include "screens/hud/screen_widgets.h"
#include "screens/menu/main_menu_behavior.h"
#include "screens/menu/screens_scene.h"

namespace Varnex {
namespace {

// Ends in a slash, so the names of the offer's parts can be appended directly.
constexpr const char* Offer = "Store Canvas/Back/Back Panel/";

// The store opened the way a player reaches it: a tool pressed with no uses left.
class StoreCanvasBehaviorTest : public testing::Test {
  protected:
    StoreCanvasBehaviorTest() {
        scene.BuildWithScreens();
        MainMenuBehavior::Hide(false);
        scene.StartLevel(0);
    }

    void OpenFor(HelpButtonType type, int coins) {
        GameController::SetCoins(coins);
        GameController::SetRevertAmount(0);
        GameController::SetTipsAmount(0);
        GameController::SetShuffleAmount(0);
        // Makes the HUD buttons pick up the zero amounts set above, since a tool opens the store
        // only when it has no uses left.
        GameCanvasBehavior::InitButtons();
        scene.Press(GameCanvasBehavior::ToolButton(type).GetTransform());
        // Long enough for the opening fade to end, so the store's buttons accept presses when this
        // returns.
        scene.Advance(0.55f);
    }
    void Press(const std::string& path) { scene.Press(scene.Named(std::string(Offer) + path)); }
    std::string TextAt(const std::string& path) {
        return scene.Named(path).GetGameObject().GetComponent<Engine::Text>()->GetText();
    }
    std::string PriceLine() { return TextAt(std::string(Offer) + "Cost/Cost Text"); }
    std::string Quantity() { return TextAt(std::string(Offer) + "Quantity/Items Amount/Items Amount Text"); }
    bool Open() { return scene.Object("Store Canvas").GetComponent<Engine::Canvas>()->Enabled(); }

    ScreensScene scene;
};

TEST_F(StoreCanvasBehaviorTest, OpensForThePressedToolWithItsPictureAndUnitPrice) {
    const HelpButtonType tools[] = {HelpButtonType::Revert, HelpButtonType::Tip, HelpButtonType::Shuffle};
    for (const HelpButtonType tool : tools) {
        OpenFor(tool, 500);
        EXPECT_TRUE(Open());
        EXPECT_FALSE(GameCanvasBehavior::RaycasterEnabled());
        EXPECT_EQ(StoreCanvasBehavior::Type(), tool);
        // Each opening starts again from a quantity of one, whatever was chosen the time before.
        EXPECT_EQ(StoreCanvasBehavior::ItemAmount(), 1);
        EXPECT_EQ(StoreCanvasBehavior::CostOfOneItem(), GameSettings::GetHelpButtonCost(tool));
        // The line holds the total, then the balance: a tool costing 10 with 500 coins reads ":
        // 10/500".
        EXPECT_EQ(PriceLine(), ": " + std::to_string(GameSettings::GetHelpButtonCost(tool)) + "/500");
        EXPECT_EQ(scene.Object(std::string(Offer) + "Quantity/Item Icon")
                      .GetComponent<Engine::Image>()
                      ->GetSprite(),
                  GameCanvasBehavior::ToolButton(tool).ItemIconSprite());
        const char* pictures[] = {"Revert", "Tips", "Shuffle"};
        // The enum value is used as the index, so the pictures must be listed in the order Revert,
        // Tip, Shuffle.
        EXPECT_EQ(
            scene.Object(std::string(Offer) + "Item Image").GetComponent<Engine::Image>()->GetSprite()->name,
            pictures[static_cast<int>(tool)]);
        Press("Close Button");
        scene.Advance(0.6f);
    }
}

TEST_F(StoreCanvasBehaviorTest, AnyBalanceThatCoversTheTotalBuysTheQuantity) {
    const struct {
        int coins;
        int revertsAfter;
        int coinsAfter;
    } cases[] = {{29, 0, 29}, {30, 3, 0}, {31, 3, 1}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.coins);
        OpenFor(HelpButtonType::Revert, entry.coins);
        // Set after opening, because opening puts the tool's regular price in place. The round
        // price makes the totals independent of the game settings.
        StoreCanvasBehavior::SetCostOfOneItem(10);
        Press("Quantity/Increase Button");
        Press("Quantity/Increase Button");
        EXPECT_EQ(Quantity(), "3");
        Press("Purchase Button");
        EXPECT_EQ(GameController::RevertAmount(), entry.revertsAfter);
        EXPECT_EQ(GameController::Coins(), entry.coinsAfter);
        // The total stays at 30 after the press, and only the balance part follows the purchase.
        // With 31 coins the line ends as ": 30/1".
        EXPECT_EQ(PriceLine(), ": 30/" + std::to_string(entry.coinsAfter));
        EXPECT_EQ(TextAt("Store Canvas/Back/Coins Panel/Coins/Coins Amount"),
                  std::to_string(entry.revertsAfter > 0 ? entry.coinsAfter : entry.coins));
        // Buying does not reset the quantity, nor does it close the store.
        EXPECT_EQ(StoreCanvasBehavior::ItemAmount(), 3);
        EXPECT_TRUE(Open());
        Press("Close Button");
        scene.Advance(0.6f);
    }
}

TEST_F(StoreCanvasBehaviorTest, TheHudShowsTheBoughtUsesWhileTheStoreIsStillOpen) {
    OpenFor(HelpButtonType::Tip, 1000);
    Press("Purchase Button");
    // Two purchases of one item each, so the uses add up to 2 and the price is taken twice.
    Press("Purchase Button");
    EXPECT_EQ(GameController::TipsAmount(), 2);
    EXPECT_EQ(GameController::Coins(), 1000 - 2 * GameSettings::GetHelpButtonCost(HelpButtonType::Tip));
    const Engine::GameObject& tip = GameCanvasBehavior::ToolButton(HelpButtonType::Tip).GetGameObject();
    // Read from the HUD while the store is still open, so the badge must be updated by the
    // purchase and not by the closing.
    EXPECT_EQ(tip.FindChild("Tip Button Badge/Tip Button Amount")->GetComponent<Engine::Text>()->GetText(),
              "2");
    EXPECT_TRUE(Open());
}

TEST_F(StoreCanvasBehaviorTest, TheQuantityNeverDropsBelowOne) {
    OpenFor(HelpButtonType::Shuffle, 100);
    const std::string line = PriceLine();
    // At a quantity of one the decrease button must change neither the number nor the price line.
    Press("Quantity/Decrease Button");
    EXPECT_EQ(Quantity(), "1");
    EXPECT_EQ(PriceLine(), line);
    for (int press = 0; press < 4; ++press) {
        Press("Quantity/Increase Button");
    }
    // From 1, four increases give 5 and one decrease gives 4, which the total must follow.
    Press("Quantity/Decrease Button");
    EXPECT_EQ(StoreCanvasBehavior::ItemAmount(), 4);
    EXPECT_EQ(PriceLine(), ": " + std::to_string(4 * StoreCanvasBehavior::CostOfOneItem()) + "/100");
}

TEST_F(StoreCanvasBehaviorTest, ClosingBuysNothingAndGivesInputBackWhenTheFadeEnds) {
    OpenFor(HelpButtonType::Revert, 900);
    Press("Quantity/Increase Button");
    Press("Close Button");
    // The store stops taking taps with the press, well before it disappears, so nothing can be
    // bought during the fade.
    EXPECT_FALSE(scene.Object("Store Canvas").GetComponent<Engine::GraphicRaycaster>()->Enabled());
    // The fade ends between 0.4 s and 0.55 s. Until then neither the store nor the HUD takes
    // input, which keeps a tap from reaching the board behind the store.
    scene.Advance(0.4f);
    EXPECT_FALSE(GameCanvasBehavior::RaycasterEnabled());
    EXPECT_TRUE(Open());
    scene.Advance(0.15f);
    EXPECT_TRUE(GameCanvasBehavior::RaycasterEnabled());
    EXPECT_FALSE(Open());
    EXPECT_FALSE(scene.Object("Store Canvas/Back").ActiveSelf());
    EXPECT_EQ(GameController::Coins(), 900);
    EXPECT_EQ(GameController::RevertAmount(), 0);
    // The chosen quantity outlives the closing; it goes back to one only at the next opening.
    EXPECT_EQ(StoreCanvasBehavior::ItemAmount(), 2);
}

}  // namespace
}  // namespace Varnex

namespace Varnex {
namespace {

TEST_F(StoreCanvasBehaviorTest, AnEmptyToolShowsAPlusThatOpensTheStoreAndItsCountOnceBought) {
    const std::string badge = "Game Canvas/Buttons/Shuffle Button/Shuffle Button Badge/Shuffle Button Amount";
    OpenFor(HelpButtonType::Shuffle, 500);
    EXPECT_EQ(TextAt(badge), "+");
    EXPECT_TRUE(Open());
    Press("Purchase Button");
    // The plus gives way to the number of uses as soon as one has been bought.
    EXPECT_EQ(TextAt(badge), "1");
}

TEST_F(StoreCanvasBehaviorTest, ShortOfCoinsBuyIsDisabledAndThePriceRed) {
    // Both components are fetched before the store opens and read throughout, so opening it must
    // reuse the existing objects instead of building new ones.
    const auto* buy =
        scene.Named(std::string(Offer) + "Purchase Button").GetGameObject().GetComponent<Engine::Button>();
    const auto* price =
        scene.Named(std::string(Offer) + "Cost/Cost Text").GetGameObject().GetComponent<Engine::Text>();
    // With 25 coins and a price of 10, two items cost 20 and can be bought, while three cost 30
    // and cannot. Going back to two must enable the button again.
    OpenFor(HelpButtonType::Tip, 25);
    StoreCanvasBehavior::SetCostOfOneItem(10);
    Press("Quantity/Increase Button");
    EXPECT_TRUE(buy->Interactable());
    EXPECT_EQ(price->GetColor(), ScreenWidgets::Palette::Ink);
    Press("Quantity/Increase Button");
    EXPECT_FALSE(buy->Interactable());
    EXPECT_EQ(price->GetColor(), ScreenWidgets::Palette::Red);
    Press("Quantity/Decrease Button");
    EXPECT_TRUE(buy->Interactable());
}

TEST_F(StoreCanvasBehaviorTest, TheOfferIsNamedAfterThePressedToolWithItsIcon) {
    const struct {
        HelpButtonType tool;
        const char* name;
    } cases[] = {{HelpButtonType::Revert, "hud_undo"},
                 {HelpButtonType::Tip, "hud_hint"},
                 {HelpButtonType::Shuffle, "hud_shuffle"}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        OpenFor(entry.tool, 500);
        for (const char* name : {"hud_undo", "hud_hint", "hud_shuffle"}) {
            // Exactly one of the three names may be active, so the two that do not belong to the
            // pressed tool are checked as well.
            EXPECT_EQ(scene.Named(std::string(Offer) + "Item Name " + name + "/Item Name " + name + " Text")
                          .GetGameObject()
                          .ActiveSelf(),
                      std::string(name) == entry.name);
        }
        // Guards the comparison below, which two missing sprites would otherwise satisfy.
        ASSERT_NE(GameCanvasBehavior::ToolButton(entry.tool).ItemIconSprite(), nullptr);
        EXPECT_EQ(scene.Named(std::string(Offer) + "Quantity/Item Icon")
                      .GetGameObject()
                      .GetComponent<Engine::Image>()
                      ->GetSprite(),
                  GameCanvasBehavior::ToolButton(entry.tool).ItemIconSprite());
        Press("Close Button");
        scene.Advance(0.6f);
    }
}

}  // namespace
}  // namespace Varnex
