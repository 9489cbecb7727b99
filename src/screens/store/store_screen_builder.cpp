/*
 * Builds the store overlay's objects once and hands the parts that change to a
 * StoreCanvasBehavior, which does the work at run time. Small helpers make the title, the quantity
 * row and the price, and return the widgets Build needs later. Build gathers these as pointers in
 * an Elements value, so the widgets have to exist before the behaviour is added. The click
 * bindings follow because they call the behaviour, and hiding the finished screen comes last.
 */
#include "screens/store/store_screen_builder.h"

#include <array>
#include <string>
#include <utility>

#include "game/help_button_type.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/sprite.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_kit.h"
#include "platform/engine/world.h"
#include "screens/hud/click_binding.h"
#include "screens/hud/screen_widgets.h"
#include "screens/menu/screen_art.h"
#include "screens/store/store_canvas_behavior.h"

namespace Varnex {
namespace {

using Engine::UIKit;
using Engine::Vector2;
using Palette = ScreenWidgets::Palette;

// The tool on offer is named as its HUD button is.
constexpr std::array<std::pair<HelpButtonType, const char*>, 3> ToolNames{{
    {HelpButtonType::Revert, "hud_undo"},
    {HelpButtonType::Tip, "hud_hint"},
    {HelpButtonType::Shuffle, "hud_shuffle"},
}};

// The corner radius of 60 is half the side of 120, which makes the face a circle; a change of size
// needs a matching radius.
Engine::Button& RoundButton(Engine::Transform& parent, const std::string& name, const std::string& emoji,
                            const Vector2& position, const Engine::Color& color) {
    Engine::Image& face = UIKit::Panel(parent, name, {120.0f, 120.0f}, position, color, 60.0f);
    UIKit::Emoji(face.GetTransform(), name + " Icon", emoji, {70.0f, 70.0f});
    return face.GetGameObject().AddComponent<Engine::Button>();
}

// A picture the store sets to the item on offer, kept in proportion.
Engine::Image& ItemPicture(Engine::Transform& parent, const std::string& name, const Vector2& size,
                           const Vector2& position) {
    Engine::Image& picture = UIKit::Panel(parent, name, size, position, Engine::Color::White());
    picture.SetPreserveAspect(true);
    // The picture takes no pointer hits, so it cannot catch a press meant for something else.
    picture.SetRaycastTarget(false);
    return picture;
}

// The banner across the top of the offer, with the close button beside it.
Engine::Button& BuildTitle(Engine::Transform& offer) {
    // Positions count from the parent's centre. The panel is 1100 high, so y 550 centres the
    // banner on its top edge, with half of it standing above.
    Engine::Image& banner =
        UIKit::Panel(offer, "Store Title", {520.0f, 140.0f}, {0.0f, 550.0f}, Palette::Blue, 70.0f);
    ScreenArt::LocalisedLabel(banner.GetTransform(), "Store Caption", "store_title", 64,
                              Engine::Color::White());
    // The panel ends at x 430 and y 550, so a button of 120 centred at (370, 490) fits exactly
    // into its upper right corner.
    return RoundButton(offer, "Close Button", "✖️", {370.0f, 490.0f}, Palette::Red);
}

// The members are references, so a row is filled in one go and cannot be reassigned, while a const
// row still gives writable widgets.
struct QuantityRow {
    Engine::Button& decrease;
    Engine::Button& increase;
    Engine::Image& icon;
    Engine::Text& amount;
};

// How many to buy: minus and plus on either side of the item's icon and the amount.
QuantityRow BuildQuantityRow(Engine::Transform& offer) {
    Engine::Image& plate =
        UIKit::Panel(offer, "Quantity", {460.0f, 130.0f}, {0.0f, -80.0f}, Palette::PanelEdge, 65.0f);
    Engine::Transform& row = plate.GetTransform();
    // The plate runs from x -230 to 230; a button of 120 centred 170 from the middle ends flush
    // with it.
    Engine::Button& decrease = RoundButton(row, "Decrease Button", "➖", {-170.0f, 0.0f}, Palette::Orange);
    Engine::Button& increase = RoundButton(row, "Increase Button", "➕", {170.0f, 0.0f}, Palette::Green);
    // Icon and amount share the space between the buttons: the icon spans x -95 to -15 and the
    // amount box -15 to 105.
    Engine::Image& icon = ItemPicture(row, "Item Icon", {80.0f, 80.0f}, {-55.0f, 0.0f});
    Engine::GameObject& amountBox = UIKit::Element(row, "Items Amount", {120.0f, 100.0f}, {45.0f, 0.0f});
    // The "1" agrees with the behaviour's initial _itemAmount.
    Engine::Text& amount = UIKit::Label(amountBox.GetTransform(), "Items Amount Text", "1",
                                        ScreenWidgets::Bold(60, Palette::Ink));
    return {decrease, increase, icon, amount};
}

// The price: a coin before the cost of the chosen amount.
Engine::Text& BuildPrice(Engine::Transform& offer) {
    UIKit::Emoji(offer, "Price Coin", "🪙", {70.0f, 70.0f}, {-200.0f, -230.0f});
    Engine::GameObject& costBox = UIKit::Element(offer, "Cost", {360.0f, 90.0f}, {40.0f, -230.0f});
    // Left alignment keeps the start of the line beside the coin however long the price grows: the
    // coin ends at x -165 and this box begins at -140.
    return UIKit::Label(costBox.GetTransform(), "Cost Text", "",
                        ScreenWidgets::Bold(50, Palette::Ink, Engine::TextAlignment::MiddleLeft));
}

}  // namespace

StoreCanvasBehavior& StoreScreenBuilder::Build(Engine::World& world) {
    Engine::Canvas& canvas =
        ScreenWidgets::ScreenCanvas(world, "Store Canvas", {.sortingOrder = SortingOrder});
    auto* raycaster = canvas.GetGameObject().GetComponent<Engine::GraphicRaycaster>();
    Engine::CanvasGroup& back = ScreenArt::Backdrop(canvas.GetTransform());
    Engine::Transform& backTransform = back.GetTransform();

    Engine::Image& panel =
        UIKit::Panel(backTransform, "Back Panel", {860.0f, 1100.0f}, {0.0f, -40.0f}, Palette::Panel, 64.0f);
    Engine::Transform& offer = panel.GetTransform();
    Engine::Button& close = BuildTitle(offer);
    Engine::Image& picture = ItemPicture(offer, "Item Image", {300.0f, 300.0f}, {0.0f, 270.0f});
    std::array<Engine::GameObject*, 3> names{};
    for (const auto& [type, key] : ToolNames) {
        // The names share one spot, so only one should be active at a time. Indexing by the tool's
        // value lets ToolNames stand in any order, but the values must stay within 0 to 2.
        names[static_cast<std::size_t>(type)] =
            &ScreenArt::LocalisedLabelAt(offer, "Item Name " + std::string(key), key, {700.0f, 80.0f},
                                         {0.0f, 70.0f}, 48, Palette::Ink)
                 .GetGameObject();
    }
    const QuantityRow quantity = BuildQuantityRow(offer);
    Engine::Text& cost = BuildPrice(offer);
    Engine::Button& buy = ScreenArt::LocalisedButton(offer, "Purchase Button", "🛒", "store_buy",
                                                     {380.0f, 140.0f}, {-205.0f, -400.0f}, Palette::Green);
    Engine::Button& advert = ScreenArt::LocalisedButton(offer, "Get For Ad Button", "📺", "store_watch_ad",
                                                        {380.0f, 140.0f}, {205.0f, -400.0f}, Palette::Red);

    // Hung on the backdrop instead of the panel, so the coins hide with the backdrop but do not
    // follow the panel's rectangle.
    const ScreenArt::CoinPlate coins = ScreenArt::CoinPanel(backTransform, {0.0f, -120.0f});

    StoreCanvasBehavior::Elements elements;
    elements.canvas = &canvas;
    elements.backPanel = panel.GetGameObject().GetRectTransform();
    elements.backCanvasGroup = &back;
    elements.raycaster = raycaster;
    elements.coinsPanel = &coins.rect;
    elements.coinsAmount = &coins.amount;
    elements.itemNames = names;
    elements.itemIcon = &quantity.icon;
    elements.itemsAmount = &quantity.amount;
    elements.costText = &cost;
    elements.purchaseButton = &buy;
    elements.itemImage = &picture;
    // Unlike the names, these are placed by position, so their order must follow the numeric
    // values of HelpButtonType.
    elements.pictures = {Engine::Sprite::FromEmoji("Revert", "↩️"),
                         Engine::Sprite::FromEmoji("Tips", "💡"), Engine::Sprite::FromEmoji("Shuffle", "🔀")};
    auto& store = canvas.GetGameObject().AddComponent<StoreCanvasBehavior>(elements);
    // The handlers keep a reference to the behaviour, which lives on the canvas that also holds
    // these buttons.
    ClickBinding::Bind(quantity.increase, [&store] { store.IncreaseAmount(); });
    ClickBinding::Bind(quantity.decrease, [&store] { store.DecreaseAmount(); });
    ClickBinding::Bind(buy, [&store] { store.PurchaseButton(); });
    ClickBinding::Bind(advert, [&store] { store.GetForAdButton(); });
    ClickBinding::Bind(close, [&store] { store.CloseButton(); });

    // Only the backdrop's object is deactivated. The canvas and raycaster are switched off as
    // components, so the canvas object, and the behaviour on it, stays active while nothing shows
    // or takes input.
    back.GetGameObject().SetActive(false);
    raycaster->SetEnabled(false);
    canvas.SetEnabled(false);
    return store;
}

}  // namespace Varnex
