#include "screens/menu/main_menu_builder.h"

#include <string>
#include <vector>

#include "game/settings_panel.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/sprite.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/canvas_scaler.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/rect_mask.h"
#include "platform/engine/world.h"
#include "screens/hud/click_binding.h"
#include "screens/hud/screen_widgets.h"
#include "screens/menu/main_menu_behavior.h"
#include "screens/menu/moving_background.h"
#include "screens/menu/screen_art.h"
#include "screens/pause/audio_toggle_builder.h"

namespace Varnex {
namespace {

using Engine::Vector2;
using Palette = ScreenWidgets::Palette;

constexpr Engine::Color Sky = Engine::Color::FromBytes(255, 236, 210);
constexpr Engine::Color FarHill = Engine::Color::FromBytes(129, 199, 132);
constexpr Engine::Color NearHill = Engine::Color::FromBytes(102, 187, 106);
const Vector2 ButtonSize{640.0f, 160.0f};

Engine::Image& Stretched(Engine::World& world, Engine::Transform& parent, const std::string& name,
                         const Engine::Color& color) {
    Engine::GameObject& object = world.CreateUIObject(name, &parent);
    object.GetRectTransform()->StretchToParent();
    auto& image = object.AddComponent<Engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// A rounded hill across the whole width, standing on the bottom edge and reaching `overhang`
// beyond each side, so a wider screen never shows its ends; anchored position (0, 0) is its place.
Engine::RectTransform& Hill(Engine::World& world, Engine::Transform& parent, const std::string& name,
                            float overhang, float height, const Engine::Color& color, const char* emoji) {
    Engine::GameObject& hill = world.CreateUIObject(name, &parent);
    Engine::RectTransform& rect = *hill.GetRectTransform();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({overhang * 2.0f, height});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    auto& image = hill.AddComponent<Engine::Image>();
    image.SetColor(color);
    image.SetCornerRadius(height * 0.45f);
    image.SetRaycastTarget(false);
    Engine::Image& flower = ScreenWidgets::EmojiIcon(world, hill.GetTransform(), name + " Flower", emoji,
                                                     {120.0f, 120.0f}, {-overhang - 160.0f, -110.0f});
    flower.GetRectTransform().SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    return rect;
}

// Each cell of the pattern is a four by four print of small motifs, every other row shifted by
// half a step, so the repeats read as one wallpaper.
MovingBackground& Pattern(Engine::World& world, Engine::Transform& parent) {
    constexpr int Side = 4;
    Engine::GameObject& pattern = world.CreateUIObject("Moving Background", &parent);
    pattern.GetRectTransform()->StretchToParent();
    pattern.AddComponent<Engine::RectMask>();
    const char* motifs[] = {"🍀", "🌼", "🍓", "🫐"};
    std::vector<Engine::Image*> cells;
    for (int index = 0; index < MainMenuBuilder::PatternCells; ++index) {
        const std::string name = "Pattern " + std::to_string(index);
        Engine::GameObject& cell = world.CreateUIObject(name, &pattern.GetTransform());
        auto& image = cell.AddComponent<Engine::Image>();
        image.SetColor(Engine::Color::Clear());
        image.SetRaycastTarget(false);
        for (int motif = 0; motif < Side * Side; ++motif) {
            const int row = motif / Side;
            const Vector2 place{(static_cast<float>(motif % Side) + (row % 2 == 0 ? 0.25f : 0.75f)) / Side,
                                (static_cast<float>(row) + 0.5f) / Side};
            Engine::Image& picture =
                ScreenWidgets::EmojiIcon(world, cell.GetTransform(), name + " Motif " + std::to_string(motif),
                                         motifs[(motif + row) % 4], {90.0f, 90.0f}, {0.0f, 0.0f});
            picture.GetRectTransform().SetAnchors(place, place);
            picture.SetColor({1.0f, 1.0f, 1.0f, 0.22f});
        }
        cells.push_back(&image);
    }
    return pattern.AddComponent<MovingBackground>(cells);
}

SettingsPanel& Settings(Engine::World& world, Engine::Transform& parent) {
    Engine::Image& gear = ScreenWidgets::Panel(world, parent, "Settings Button", {130.0f, 130.0f},
                                               {0.0f, 0.0f}, Palette::Panel, 65.0f);
    Engine::RectTransform& gearRect = *gear.GetGameObject().GetRectTransform();
    gearRect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    gearRect.SetAnchoredPosition({110.0f, -120.0f});
    ScreenWidgets::EmojiIcon(world, gear.GetTransform(), "Settings Icon", "⚙️", {84.0f, 84.0f},
                             {0.0f, 0.0f});
    auto& toggle = gear.GetGameObject().AddComponent<Engine::Button>();

    Engine::Image& panel = ScreenWidgets::Panel(world, gear.GetTransform(), "Settings Panel",
                                                {260.0f, 700.0f}, {65.0f, -95.0f}, Palette::Panel, 40.0f);
    Engine::RectTransform& panelRect = *panel.GetGameObject().GetRectTransform();
    panelRect.SetPivot({0.5f, 1.0f});
    panel.GetGameObject().AddComponent<Engine::CanvasGroup>();
    Engine::Transform& buttons = panel.GetTransform();
    AudioToggleBuilder::Build(world, buttons, SettingButtonType::SoundButton, {0.0f, 240.0f});
    AudioToggleBuilder::Build(world, buttons, SettingButtonType::MusicButton, {0.0f, 20.0f});
    AudioToggleBuilder::Build(world, buttons, SettingButtonType::VibratorButton, {0.0f, -200.0f});
    return gear.GetGameObject().AddComponent<SettingsPanel>(toggle, panelRect);
}

}  // namespace

MainMenuBehavior& MainMenuBuilder::Build(Engine::World& world) {
    Engine::Canvas& canvas = ScreenWidgets::RootCanvas(world, "Main Menu Canvas", SortingOrder);
    Engine::GameObject& root = canvas.GetGameObject();
    Engine::Transform& transform = root.GetTransform();

    MainMenuBehavior::Elements elements;
    elements.mainMenuCanvas = &canvas;
    elements.mainMenuCanvasGroup = &root.AddComponent<Engine::CanvasGroup>();
    elements.mainMenuRaycaster = root.GetComponent<Engine::GraphicRaycaster>();
    elements.viewportCanvasScaler = root.GetComponent<Engine::CanvasScaler>();
    elements.bottomBackground =
        Stretched(world, transform, "Bottom Background", Sky).GetGameObject().GetRectTransform();
    elements.movingBackgroundMaterial = &Pattern(world, transform);
    elements.movingBackground = elements.movingBackgroundMaterial->GetGameObject().GetRectTransform();
    elements.middleBackground = &Hill(world, transform, "Middle Background", 210.0f, 1100.0f, FarHill, "🌷");
    elements.topBackground = &Hill(world, transform, "Top Background", 110.0f, 760.0f, NearHill, "🌻");

    Engine::Image& title = ScreenWidgets::Panel(world, transform, "Title", {860.0f, 300.0f}, {0.0f, 0.0f},
                                                Palette::Panel, 60.0f);
    Engine::RectTransform& titleRect = *title.GetGameObject().GetRectTransform();
    titleRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    titleRect.SetAnchoredPosition({0.0f, -470.0f});
    ScreenWidgets::EmojiIcon(world, title.GetTransform(), "Title Emblem", "🧩", {150.0f, 150.0f},
                             {-300.0f, 0.0f});
    ScreenArt::LocalisedLabelAt(world, title.GetTransform(), "Title Caption", "menu_title", {600.0f, 200.0f},
                                {80.0f, 0.0f}, 84, Palette::Orange);
    elements.title = &title;

    const ScreenArt::CoinPlate coins = ScreenArt::CoinPanel(world, transform, {250.0f, -120.0f});
    elements.coinsAmount = &coins.amount;
    elements.settings = &Settings(world, transform);

    Engine::Button& play = ScreenArt::LocalisedButton(world, transform, "Play Button", "▶️", "menu_play",
                                                      ButtonSize, {0.0f, -60.0f}, Palette::Green);
    Engine::Button& levels =
        ScreenArt::LocalisedButton(world, transform, "Select Level Button", "🗺️", "menu_levels",
                                   ButtonSize, {0.0f, -260.0f}, Palette::Blue);
    Engine::Button& daily =
        ScreenArt::LocalisedButton(world, transform, "Daily Reward Button", "🎁", "menu_daily", ButtonSize,
                                   {0.0f, -460.0f}, Palette::Orange);

    const ScreenArt::AdvertPlate advert = ScreenArt::CoinsForAdButton(
        world, transform, "Watch Ad Button", "ad_free_coins", ButtonSize, {0.0f, -660.0f}, Palette::Red);
    elements.coinsForAdText = &advert.amount;
    elements.adsImage = &advert.adsImage;
    elements.coinImage = &advert.coinImage;

    auto& menu = root.AddComponent<MainMenuBehavior>(elements);
    ClickBinding::Bind(play, [&menu] { menu.PlayButton(); });
    ClickBinding::Bind(levels, [&menu] { menu.SelectLevelButton(); });
    ClickBinding::Bind(daily, [&menu] { menu.DailyRewardButton(); });
    ClickBinding::Bind(advert.button, [&menu] { menu.WatchAdForCoins(); });
    return menu;
}

}  // namespace Varnex
