#include "screens/store/store_screen_builder.h"

#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/sprite.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"
#include "screens/hud/click_binding.h"
#include "screens/hud/screen_widgets.h"
#include "screens/menu/screen_art.h"
#include "screens/store/store_canvas_behavior.h"

namespace Varnex {
namespace {

using Engine::Vector2;
using Palette = ScreenWidgets::Palette;

Engine::Button& RoundButton(Engine::World& world, Engine::Transform& parent, const std::string& name,
                            const std::string& emoji, const Vector2& position, const Engine::Color& color) {
    Engine::Image& face = ScreenWidgets::Panel(world, parent, name, {120.0f, 120.0f}, position, color, 60.0f);
    ScreenWidgets::EmojiIcon(world, face.GetTransform(), name + " Icon", emoji, {70.0f, 70.0f}, {0.0f, 0.0f});
    return face.GetGameObject().AddComponent<Engine::Button>();
}

}  // namespace

StoreCanvasBehavior& StoreScreenBuilder::Build(Engine::World& world) {
    Engine::Canvas& canvas = ScreenWidgets::RootCanvas(world, "Store Canvas", SortingOrder);
    auto* raycaster = canvas.GetGameObject().GetComponent<Engine::GraphicRaycaster>();
    Engine::CanvasGroup& back = ScreenArt::Backdrop(world, canvas.GetTransform());
    Engine::Transform& backTransform = back.GetTransform();

    Engine::Image& panel = ScreenWidgets::Panel(world, backTransform, "Back Panel", {860.0f, 1100.0f},
                                                {0.0f, -40.0f}, Palette::Panel, 64.0f);
    Engine::Transform& offer = panel.GetTransform();
    Engine::Image& banner = ScreenWidgets::Panel(world, offer, "Store Title", {520.0f, 140.0f},
                                                 {0.0f, 550.0f}, Palette::Blue, 70.0f);
    ScreenArt::LocalisedLabel(world, banner.GetTransform(), "Store Caption", "store_title", 64,
                              Engine::Color::White());
    Engine::Button& close =
        RoundButton(world, offer, "Close Button", "✖️", {370.0f, 490.0f}, Palette::Red);

    Engine::Image& picture = ScreenWidgets::Panel(world, offer, "Item Image", {300.0f, 300.0f},
                                                  {0.0f, 270.0f}, Engine::Color::White(), 0.0f);
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    Engine::Text& name = ScreenArt::LocalisedLabelAt(world, offer, "Item Name", "store_item_name",
                                                     {700.0f, 80.0f}, {0.0f, 70.0f}, 48, Palette::Ink);

    Engine::Image& quantityPlate = ScreenWidgets::Panel(world, offer, "Quantity", {460.0f, 130.0f},
                                                        {0.0f, -80.0f}, Palette::PanelEdge, 65.0f);
    Engine::Transform& quantity = quantityPlate.GetTransform();
    Engine::Button& decrease =
        RoundButton(world, quantity, "Decrease Button", "➖", {-170.0f, 0.0f}, Palette::Orange);
    Engine::Button& increase =
        RoundButton(world, quantity, "Increase Button", "➕", {170.0f, 0.0f}, Palette::Green);
    Engine::Image& icon = ScreenWidgets::Panel(world, quantity, "Item Icon", {80.0f, 80.0f}, {-55.0f, 0.0f},
                                               Engine::Color::White(), 0.0f);
    icon.SetPreserveAspect(true);
    icon.SetRaycastTarget(false);
    Engine::GameObject& amountBox = ScreenWidgets::Element(world, quantity, "Items Amount", {0.5f, 0.5f},
                                                           {120.0f, 100.0f}, {45.0f, 0.0f});
    Engine::Text& amount =
        ScreenWidgets::Label(world, amountBox.GetTransform(), "Items Amount Text", "1", 60, Palette::Ink);

    ScreenWidgets::EmojiIcon(world, offer, "Price Coin", "🪙", {70.0f, 70.0f}, {-200.0f, -230.0f});
    Engine::GameObject& costBox =
        ScreenWidgets::Element(world, offer, "Cost", {0.5f, 0.5f}, {360.0f, 90.0f}, {40.0f, -230.0f});
    Engine::Text& cost = ScreenWidgets::Label(world, costBox.GetTransform(), "Cost Text", "", 50,
                                              Palette::Ink, Engine::TextAlignment::MiddleLeft);
    Engine::Button& buy = ScreenArt::LocalisedButton(world, offer, "Purchase Button", "🛒", "store_buy",
                                                     {380.0f, 140.0f}, {-205.0f, -400.0f}, Palette::Green);
    Engine::Button& advert =
        ScreenArt::LocalisedButton(world, offer, "Get For Ad Button", "📺", "store_watch_ad", {380.0f, 140.0f},
                                   {205.0f, -400.0f}, Palette::Red);

    const ScreenArt::CoinPlate coins = ScreenArt::CoinPanel(world, backTransform, {0.0f, -120.0f});

    StoreCanvasBehavior::Elements elements;
    elements.canvas = &canvas;
    elements.backPanel = panel.GetGameObject().GetRectTransform();
    elements.backCanvasGroup = &back;
    elements.raycaster = raycaster;
    elements.coinsPanel = &coins.rect;
    elements.coinsAmount = &coins.amount;
    elements.itemName = &name;
    elements.itemIcon = &icon;
    elements.itemsAmount = &amount;
    elements.costText = &cost;
    elements.itemImage = &picture;
    elements.pictures = {Engine::Sprite::FromEmoji("Revert", "↩️"),
                         Engine::Sprite::FromEmoji("Tips", "💡"), Engine::Sprite::FromEmoji("Shuffle", "🔀")};
    auto& store = canvas.GetGameObject().AddComponent<StoreCanvasBehavior>(elements);
    ClickBinding::Bind(increase, [&store] { store.IncreaseAmount(); });
    ClickBinding::Bind(decrease, [&store] { store.DecreaseAmount(); });
    ClickBinding::Bind(buy, [&store] { store.PurchaseButton(); });
    ClickBinding::Bind(advert, [&store] { store.GetForAdButton(); });
    ClickBinding::Bind(close, [&store] { store.CloseButton(); });

    back.GetGameObject().SetActive(false);
    raycaster->SetEnabled(false);
    canvas.SetEnabled(false);
    return store;
}

}  // namespace Varnex
