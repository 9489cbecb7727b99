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
#include "platform/engine/world.h"
#include "screens/hud/screen_widgets.h"

namespace Varnex {
namespace {

using Palette = ScreenWidgets::Palette;

}  // namespace

Engine::Text& ScreenArt::LocalisedLabel(Engine::World& world, Engine::Transform& parent,
                                        const std::string& name, const std::string& key, int fontSize,
                                        const Engine::Color& color) {
    Engine::Text& label = ScreenWidgets::Label(world, parent, name, "", fontSize, color);
    label.GetGameObject().AddComponent<OrventFramework::LanguageText>(key);
    return label;
}

Engine::Text& ScreenArt::LocalisedLabelAt(Engine::World& world, Engine::Transform& parent,
                                          const std::string& name, const std::string& key,
                                          const Engine::Vector2& size, const Engine::Vector2& position,
                                          int fontSize, const Engine::Color& color) {
    Engine::GameObject& box = ScreenWidgets::Element(world, parent, name, {0.5f, 0.5f}, size, position);
    return LocalisedLabel(world, box.GetTransform(), name + " Text", key, fontSize, color);
}

Engine::Button& ScreenArt::LocalisedButton(Engine::World& world, Engine::Transform& parent,
                                           const std::string& name, const std::string& emoji,
                                           const std::string& key, const Engine::Vector2& size,
                                           const Engine::Vector2& position, const Engine::Color& color) {
    Engine::Button& button = ScreenWidgets::PillButton(world, parent, name, emoji, "", size, position, color);
    Engine::GameObject* label = button.GetGameObject().FindChild(name + " Label/" + name + " Text");
    label->AddComponent<OrventFramework::LanguageText>(key);
    return button;
}

Engine::CanvasGroup& ScreenArt::Backdrop(Engine::World& world, Engine::Transform& canvas) {
    Engine::GameObject& back = world.CreateUIObject("Back", &canvas);
    back.GetRectTransform()->StretchToParent();
    back.AddComponent<Engine::Image>().SetColor(Palette::Backdrop);
    return back.AddComponent<Engine::CanvasGroup>();
}

ScreenArt::AdvertPlate ScreenArt::CoinsForAdButton(Engine::World& world, Engine::Transform& parent,
                                                   const std::string& name, const std::string& key,
                                                   const Engine::Vector2& size,
                                                   const Engine::Vector2& position,
                                                   const Engine::Color& color) {
    Engine::Image& background =
        ScreenWidgets::Panel(world, parent, name, size, position, color, size.y * 0.5f);
    Engine::Transform& face = background.GetTransform();
    auto& button = background.GetGameObject().AddComponent<Engine::Button>();
    LocalisedLabelAt(world, face, name + " Caption", key, {size.x - size.y, size.y * 0.42f},
                     {0.0f, size.y * 0.2f}, static_cast<int>(size.y * 0.24f), Engine::Color::White());
    const float rowY = -size.y * 0.2f;
    Engine::GameObject& box = ScreenWidgets::Element(world, face, name + " Amount", {0.5f, 0.5f},
                                                     {size.x * 0.4f, size.y * 0.5f}, {0.0f, rowY});
    Engine::Text& amount = ScreenWidgets::Label(world, box.GetTransform(), name + " Amount Text", "",
                                                static_cast<int>(size.y * 0.34f), Engine::Color::White());
    Engine::GameObject& row =
        ScreenWidgets::Element(world, face, name + " Row", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, rowY});
    const Engine::Vector2 iconSize{size.y * 0.4f, size.y * 0.4f};
    Engine::Image& adsImage = ScreenWidgets::EmojiIcon(world, row.GetTransform(), name + " Advert Icon", "📺",
                                                       iconSize, {0.0f, 0.0f});
    adsImage.GetRectTransform().SetPivot({1.0f, 0.5f});
    Engine::Image& coinImage = ScreenWidgets::EmojiIcon(world, row.GetTransform(), name + " Coin Icon",
                                                        "🪙", iconSize, {0.0f, 0.0f});
    coinImage.GetRectTransform().SetPivot({0.0f, 0.5f});
    return {button, amount, adsImage, coinImage};
}

void ScreenArt::FrameAdvertAmount(const Engine::Text& amount, Engine::Image& adsImage,
                                  Engine::Image& coinImage) {
    const float width = amount.PreferredWidth();
    coinImage.GetRectTransform().SetAnchoredPosition({width * 0.5f + 20.0f, 0.0f});
    adsImage.GetRectTransform().SetAnchoredPosition({-width * 0.5f, 0.0f});
}

void ScreenArt::ShowAdvertAmount(Engine::Text& amount, Engine::Image& adsImage, Engine::Image& coinImage,
                                 std::weak_ptr<Engine::LifeToken> owner) {
    amount.SetText("+" + std::to_string(GameSettings::CoinsForAd()));
    amount.GetWorld().GetScheduler().NextFrame(
        [&amount, &adsImage, &coinImage] { FrameAdvertAmount(amount, adsImage, coinImage); },
        std::move(owner));
}

ScreenArt::CoinPlate ScreenArt::CoinPanel(Engine::World& world, Engine::Transform& parent,
                                          const Engine::Vector2& position) {
    Engine::GameObject& plate =
        ScreenWidgets::Element(world, parent, "Coins Panel", {0.5f, 1.0f}, {340.0f, 110.0f}, position);
    auto& background = plate.AddComponent<Engine::Image>();
    background.SetColor(Palette::Panel);
    background.SetCornerRadius(55.0f);
    background.SetRaycastTarget(false);
    ScreenWidgets::EmojiIcon(world, plate.GetTransform(), "Coin Icon", "🪙", {84.0f, 84.0f},
                             {-110.0f, 0.0f});
    Engine::GameObject& box = ScreenWidgets::Element(world, plate.GetTransform(), "Coins", {0.5f, 0.5f},
                                                     {200.0f, 100.0f}, {40.0f, 0.0f});
    Engine::Text& amount =
        ScreenWidgets::Label(world, box.GetTransform(), "Coins Amount", "0", 52, Palette::Ink);
    return {*plate.GetRectTransform(), amount};
}

}  // namespace Varnex
