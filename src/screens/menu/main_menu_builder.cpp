/*
 * Builds the main menu's object tree in code, from the sky at the back to the buttons in front,
 * and hands it to the component that runs it. Small helpers each make one piece and return a
 * reference to the part the menu needs later. Build gathers those parts as pointers in one
 * Elements struct, creates MainMenuBehavior from it, and only then binds the clicks, because the
 * handlers call methods of that component. Positions are fixed canvas units measured from each
 * element's anchors.
 */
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
#include "platform/engine/ui/ui_kit.h"
#include "screens/hud/click_binding.h"
#include "screens/hud/screen_widgets.h"
#include "screens/menu/main_menu_behavior.h"
#include "screens/menu/moving_background.h"
#include "screens/menu/screen_art.h"
#include "screens/pause/audio_toggle_builder.h"

namespace Varnex {
namespace {

using Engine::UIKit;
using Engine::Vector2;
using Palette = ScreenWidgets::Palette;

// The nearer hill has the darker of the two greens, so its outline stands out where it overlaps
// the far one.
constexpr Engine::Color Sky = Engine::Color::FromBytes(255, 236, 210);
constexpr Engine::Color FarHill = Engine::Color::FromBytes(129, 199, 132);
constexpr Engine::Color NearHill = Engine::Color::FromBytes(102, 187, 106);
// Shared by the four menu buttons, whose centres Build sets 200 units apart. A height of 160
// leaves gaps of 40; above 200 neighbours would overlap.
const Vector2 ButtonSize{640.0f, 160.0f};

// A rounded hill across the whole width, standing on the bottom edge and reaching `overhang`
// beyond each side, so a wider screen never shows its ends; anchored position (0, 0) is its place.
Engine::RectTransform& Hill(Engine::Transform& parent, const std::string& name, float overhang, float height,
                            const Engine::Color& color, const char* emoji) {
    // With the anchors stretched from the left edge to the right, the width here is added to the
    // parent's: an overhang of 210 makes the hill 420 units wider than the screen, 210 on each
    // side.
    Engine::GameObject& hill = UIKit::Element(parent, name, {overhang * 2.0f, height});
    Engine::RectTransform& rect = *hill.GetRectTransform();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    UIKit::Paint(hill, color, height * 0.45f).SetRaycastTarget(false);
    // The flower hangs from the hill's top right corner, which lies `overhang` beyond the screen.
    // Taking the overhang off again leaves it 160 units inside the screen's right edge whatever
    // the overhang is.
    Engine::Image& flower = UIKit::Emoji(hill.GetTransform(), name + " Flower", emoji, {120.0f, 120.0f},
                                         {-overhang - 160.0f, -110.0f});
    flower.GetRectTransform().SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    return rect;
}

// Each cell of the pattern is a four by four print of small motifs, every other row shifted by
// half a step, so the repeats read as one wallpaper.
MovingBackground& Pattern(Engine::Transform& parent) {
    constexpr int Side = 4;
    Engine::GameObject& pattern = UIKit::Stretched(parent, "Moving Background");
    // The moving background lays out one column and one row more than the tiling asks for, so
    // cells stick out past the edges and have to be clipped.
    pattern.AddComponent<Engine::RectMask>();
    const char* motifs[] = {"🍀", "🌼", "🍓", "🫐"};
    std::vector<Engine::Image*> cells;
    for (int index = 0; index < MainMenuBuilder::PatternCells; ++index) {
        const std::string name = "Pattern " + std::to_string(index);
        // The moving background sizes and places its cells.
        Engine::GameObject& cell = UIKit::Element(pattern.GetTransform(), name, Engine::Vector2(0.0f));
        // The cell's own image is transparent and serves only as the handle MovingBackground
        // keeps; the visible motifs are its children.
        Engine::Image& image = UIKit::Paint(cell, Engine::Color::Clear());
        image.SetRaycastTarget(false);
        for (int motif = 0; motif < Side * Side; ++motif) {
            const int row = motif / Side;
            // Places are fractions of the cell, so the print spreads with whatever size the cell
            // is given later. Motif 5 is row 1, column 1: x = (1 + 0.75) / 4 = 0.4375, y = 1.5 / 4
            // = 0.375, and its picture is (5 + 1) % 4 = 2. Adding the row starts each row one
            // picture further on, so equal pictures don't line up in columns.
            const Vector2 place{(static_cast<float>(motif % Side) + (row % 2 == 0 ? 0.25f : 0.75f)) / Side,
                                (static_cast<float>(row) + 0.5f) / Side};
            Engine::Image& picture =
                UIKit::Emoji(cell.GetTransform(), name + " Motif " + std::to_string(motif),
                             motifs[(motif + row) % 4], {90.0f, 90.0f});
            picture.GetRectTransform().SetAnchors(place, place);
            picture.SetColor({1.0f, 1.0f, 1.0f, 0.22f});
        }
        cells.push_back(&image);
    }
    return pattern.AddComponent<MovingBackground>(cells);
}

// The game's name beside its emblem on a plate hung from the top edge.
Engine::Image& BuildTitle(Engine::Transform& parent) {
    Engine::Image& title =
        UIKit::Panel(parent, "Title", {860.0f, 300.0f}, Vector2(0.0f), Palette::Panel, 60.0f);
    Engine::RectTransform& titleRect = title.GetRectTransform();
    titleRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    titleRect.SetAnchoredPosition({0.0f, -470.0f});
    // The emblem spans -375 to -225 and the caption box -220 to 380, so they sit side by side
    // within the plate's half width of 430.
    UIKit::Emoji(titleRect, "Title Emblem", "🧩", {150.0f, 150.0f}, {-300.0f, 0.0f});
    ScreenArt::LocalisedLabelAt(titleRect, "Title Caption", "menu_title", {600.0f, 200.0f}, {80.0f, 0.0f}, 84,
                                Palette::Orange);
    return title;
}

// Makes the gear in the top left corner and, as its child, the panel with the audio switches, so
// the panel follows the gear. SettingsPanel is added last because it takes both the button and the
// panel's rectangle.
SettingsPanel& Settings(Engine::Transform& parent) {
    Engine::Image& gear = UIKit::Panel(parent, "Settings Button", {130.0f, 130.0f}, Engine::Vector2(0.0f),
                                       Palette::Panel, 65.0f);
    Engine::RectTransform& gearRect = *gear.GetGameObject().GetRectTransform();
    gearRect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    gearRect.SetAnchoredPosition({110.0f, -120.0f});
    UIKit::Emoji(gear.GetTransform(), "Settings Icon", "⚙️", {84.0f, 84.0f});
    auto& toggle = gear.GetGameObject().AddComponent<Engine::Button>();

    Engine::Image& panel = UIKit::Panel(gear.GetTransform(), "Settings Panel", {260.0f, 700.0f},
                                        {65.0f, -95.0f}, Palette::Panel, 40.0f);
    Engine::RectTransform& panelRect = *panel.GetGameObject().GetRectTransform();
    // A pivot on the top edge makes a change of height or vertical scale work downwards from a
    // fixed top, 30 units below the gear. The panel's left edge lines up with the gear's: 65 - 130
    // = -65.
    panelRect.SetPivot({0.5f, 1.0f});
    panel.GetGameObject().AddComponent<Engine::CanvasGroup>();
    Engine::Transform& buttons = panel.GetTransform();
    // Switches are 220 units apart because each one with its caption takes exactly that: 75 above
    // its centre and 145 below. The last caption ends at -345, just inside the panel's lower edge
    // at -350.
    AudioToggleBuilder::Build(buttons, SettingButtonType::SoundButton, {0.0f, 240.0f});
    AudioToggleBuilder::Build(buttons, SettingButtonType::MusicButton, {0.0f, 20.0f});
    AudioToggleBuilder::Build(buttons, SettingButtonType::VibratorButton, {0.0f, -200.0f});
    return gear.GetGameObject().AddComponent<SettingsPanel>(toggle, panelRect);
}

}  // namespace

MainMenuBehavior& MainMenuBuilder::Build(Engine::World& world) {
    Engine::Canvas& canvas = UIKit::RootCanvas(world, "Main Menu Canvas", {.sortingOrder = SortingOrder});
    Engine::GameObject& root = canvas.GetGameObject();
    Engine::Transform& transform = root.GetTransform();

    // Every pointer set below refers to an object owned by the world, not by this struct, which is
    // gone once Build returns.
    MainMenuBehavior::Elements elements;
    elements.mainMenuCanvas = &canvas;
    elements.mainMenuCanvasGroup = &root.AddComponent<Engine::CanvasGroup>();
    // The raycaster and the scaler are looked up, not added, so they must already be on the object
    // RootCanvas returns.
    elements.mainMenuRaycaster = root.GetComponent<Engine::GraphicRaycaster>();
    elements.viewportCanvasScaler = root.GetComponent<Engine::CanvasScaler>();
    Engine::GameObject& sky = UIKit::Stretched(transform, "Bottom Background");
    UIKit::Paint(sky, Sky).SetRaycastTarget(false);
    elements.bottomBackground = sky.GetRectTransform();
    // Despite the field's name this is the component that tiles the cells, not a material; the
    // next line takes the rectangle of the same object.
    elements.movingBackgroundMaterial = &Pattern(transform);
    elements.movingBackground = elements.movingBackgroundMaterial->GetGameObject().GetRectTransform();
    elements.middleBackground = &Hill(transform, "Middle Background", 210.0f, 1100.0f, FarHill, "🌷");
    elements.topBackground = &Hill(transform, "Top Background", 110.0f, 760.0f, NearHill, "🌻");

    elements.title = &BuildTitle(transform);

    const ScreenArt::CoinPlate coins = ScreenArt::CoinPanel(transform, {250.0f, -120.0f});
    elements.coinsAmount = &coins.amount;
    elements.settings = &Settings(transform);

    Engine::Button& play = ScreenArt::LocalisedButton(transform, "Play Button", "▶️", "menu_play",
                                                      ButtonSize, {0.0f, -60.0f}, Palette::Green);
    Engine::Button& levels =
        ScreenArt::LocalisedButton(transform, "Select Level Button", "🗺️", "menu_levels", ButtonSize,
                                   {0.0f, -260.0f}, Palette::Blue);
    Engine::Button& daily = ScreenArt::LocalisedButton(transform, "Daily Reward Button", "🎁", "menu_daily",
                                                       ButtonSize, {0.0f, -460.0f}, Palette::Orange);

    const ScreenArt::AdvertPlate advert = ScreenArt::CoinsForAdButton(
        transform, "Watch Ad Button", "ad_free_coins", ButtonSize, {0.0f, -660.0f}, Palette::Red);
    elements.coinsForAdText = &advert.amount;
    elements.adsImage = &advert.adsImage;
    elements.coinImage = &advert.coinImage;

    // The elements must be complete by now, since the component receives them in its constructor.
    // `menu` refers to the component itself, so the handlers' captures stay valid after Build
    // returns, for as long as the component exists.
    auto& menu = root.AddComponent<MainMenuBehavior>(elements);
    ClickBinding::Bind(play, [&menu] { menu.PlayButton(); });
    ClickBinding::Bind(levels, [&menu] { menu.SelectLevelButton(); });
    ClickBinding::Bind(daily, [&menu] { menu.DailyRewardButton(); });
    ClickBinding::Bind(advert.button, [&menu] { menu.WatchAdForCoins(); });
    return menu;
}

}  // namespace Varnex
