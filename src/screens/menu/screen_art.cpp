/*
 * Assembles the widgets several screens share from UIKit and ScreenWidgets primitives. Localised
 * pieces are created with empty text and given a LanguageText component that holds the key. The
 * advert button is made in two stages: CoinsForAdButton builds its parts, and ShowAdvertAmount
 * later writes the payout and has FrameAdvertAmount set the icons around it.
 */
#include "screens/menu/screen_art.h"

#include "framework/localisation/language_text.h"
#include "game/game_settings.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_kit.h"
#include "screens/hud/screen_widgets.h"

namespace Varnex {
namespace {

using Engine::UIKit;
using Palette = ScreenWidgets::Palette;

}  // namespace

Engine::Text& ScreenArt::LocalisedLabel(Engine::Transform& parent, const std::string& name,
                                        const std::string& key, int fontSize, const Engine::Color& color) {
    Engine::Text& label = UIKit::Label(parent, name, "", ScreenWidgets::Bold(fontSize, color));
    label.GetGameObject().AddComponent<OrventFramework::LanguageText>(key);
    return label;
}

Engine::Text& ScreenArt::LocalisedLabelAt(Engine::Transform& parent, const std::string& name,
                                          const std::string& key, const Engine::Vector2& size,
                                          const Engine::Vector2& position, int fontSize,
                                          const Engine::Color& color) {
    // The box carries the size and position, because the label itself fills whatever parent it is
    // given.
    Engine::GameObject& box = UIKit::Element(parent, name, size, position);
    return LocalisedLabel(box.GetTransform(), name + " Text", key, fontSize, color);
}

Engine::Button& ScreenArt::LocalisedButton(Engine::Transform& parent, const std::string& name,
                                           const std::string& emoji, const std::string& key,
                                           const Engine::Vector2& size, const Engine::Vector2& position,
                                           const Engine::Color& color) {
    Engine::Button& button = ScreenWidgets::PillButton(parent, name, emoji, "", size, position, color);
    // This path repeats the names PillButton gives its label box and text. If they change there,
    // they must change here too, since the next line uses the result directly.
    Engine::GameObject* label = button.GetGameObject().FindChild(name + " Label/" + name + " Text");
    label->AddComponent<OrventFramework::LanguageText>(key);
    return button;
}

// The canvas group sits on this layer, not on the canvas, so fading it leaves the layer's siblings
// alone.
Engine::CanvasGroup& ScreenArt::Backdrop(Engine::Transform& canvas) {
    Engine::GameObject& back = UIKit::CoverScreen(UIKit::Stretched(canvas, "Back"));
    UIKit::Paint(back, Palette::Backdrop);
    return back.AddComponent<Engine::CanvasGroup>();
}

// Every measure follows from `size`, so the plate keeps its proportions. At 640 by 160 the corner
// radius is 80, the caption box is 480 wide and centred 32 above the middle, the amount row lies
// 32 below it, the icons are 64 square and the font sizes truncate to 38 and 54.
ScreenArt::AdvertPlate ScreenArt::CoinsForAdButton(Engine::Transform& parent, const std::string& name,
                                                   const std::string& key, const Engine::Vector2& size,
                                                   const Engine::Vector2& position,
                                                   const Engine::Color& color) {
    Engine::Image& background = UIKit::Panel(parent, name, size, position, color, size.y * 0.5f);
    Engine::Transform& face = background.GetTransform();
    auto& button = background.GetGameObject().AddComponent<Engine::Button>();
    LocalisedLabelAt(face, name + " Caption", key, {size.x - size.y, size.y * 0.42f}, {0.0f, size.y * 0.2f},
                     static_cast<int>(size.y * 0.24f), Engine::Color::White());
    const float rowY = -size.y * 0.2f;
    Engine::GameObject& box =
        UIKit::Element(face, name + " Amount", {size.x * 0.4f, size.y * 0.5f}, {0.0f, rowY});
    Engine::Text& amount =
        UIKit::Label(box.GetTransform(), name + " Amount Text", "",
                     ScreenWidgets::Bold(static_cast<int>(size.y * 0.34f), Engine::Color::White()));
    // The row has no size and shares the amount box's centre, so icon positions in it are offsets
    // from the middle of the amount.
    Engine::GameObject& row = UIKit::Element(face, name + " Row", {0.0f, 0.0f}, {0.0f, rowY});
    const Engine::Vector2 iconSize{size.y * 0.4f, size.y * 0.4f};
    Engine::Image& adsImage = UIKit::Emoji(row.GetTransform(), name + " Advert Icon", "📺", iconSize);
    // The pivots sit on the edges that face the amount, the advert picture's right and the coin's
    // left, so FrameAdvertAmount can place those edges without knowing the icon size.
    adsImage.GetRectTransform().SetPivot({1.0f, 0.5f});
    Engine::Image& coinImage = UIKit::Emoji(row.GetTransform(), name + " Coin Icon", "🪙", iconSize);
    coinImage.GetRectTransform().SetPivot({0.0f, 0.5f});
    return {button, amount, adsImage, coinImage};
}

void ScreenArt::FrameAdvertAmount(const Engine::Text& amount, Engine::Image& adsImage,
                                  Engine::Image& coinImage) {
    // A text 100 units wide puts the advert picture's right edge at -50 and the coin's left edge
    // at 70.
    const float width = amount.PreferredWidth();
    coinImage.GetRectTransform().SetAnchoredPosition({width * 0.5f + 20.0f, 0.0f});
    adsImage.GetRectTransform().SetAnchoredPosition({-width * 0.5f, 0.0f});
}

void ScreenArt::ShowAdvertAmount(Engine::Text& amount, Engine::Image& adsImage, Engine::Image& coinImage,
                                 std::weak_ptr<Engine::LifeToken> owner) {
    amount.SetText("+" + std::to_string(GameSettings::CoinsForAd()));
    // Text measures at once here, so the first frame that shows the amount has it framed already;
    // the frame after places the icons again, once any layout the label waits for has run.
    FrameAdvertAmount(amount, adsImage, coinImage);
    // The callback holds plain references to the label and both icons, so `owner` must not outlive
    // them; its token is what stops the call once the screen is gone.
    amount.GetWorld().GetScheduler().NextFrame(
        [&amount, &adsImage, &coinImage] { FrameAdvertAmount(amount, adsImage, coinImage); },
        std::move(owner));
}

ScreenArt::CoinPlate ScreenArt::CoinPanel(Engine::Transform& parent, const Engine::Vector2& position) {
    Engine::GameObject& plate =
        UIKit::Element(parent, "Coins Panel", {340.0f, 110.0f}, position, {0.5f, 1.0f});
    // A radius of half the height gives fully rounded ends. The plate takes no raycasts, as it is
    // for display only.
    UIKit::Paint(plate, Palette::Panel, 55.0f).SetRaycastTarget(false);
    UIKit::Emoji(plate.GetTransform(), "Coin Icon", "🪙", {84.0f, 84.0f}, {-110.0f, 0.0f});
    Engine::GameObject& box = UIKit::Element(plate.GetTransform(), "Coins", {200.0f, 100.0f}, {40.0f, 0.0f});
    // The zero stands until the caller writes the balance through the returned `amount`.
    Engine::Text& amount =
        UIKit::Label(box.GetTransform(), "Coins Amount", "0", ScreenWidgets::Bold(52, Palette::Ink));
    return {*plate.GetRectTransform(), amount};
}

}  // namespace Varnex
