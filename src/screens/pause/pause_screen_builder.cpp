/*
 * Puts the whole pause overlay together in code and returns its behavior, ready to be opened.
 * Build makes the canvas and backdrop, hangs the panel with title, buttons and switches below the
 * backdrop, and collects what the behavior drives into Elements. After that it adds the behavior
 * and binds the four clicks to it. Hiding comes last, so the finished screen starts out invisible.
 */
#include "screens/pause/pause_screen_builder.h"

#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/ui_kit.h"
#include "platform/engine/world.h"
#include "screens/hud/click_binding.h"
#include "screens/hud/screen_widgets.h"
#include "screens/menu/screen_art.h"
#include "screens/pause/audio_toggle_builder.h"
#include "screens/pause/game_pause_canvas_behavior.h"

namespace Varnex {
namespace {

using Engine::UIKit;
using Palette = ScreenWidgets::Palette;

const Engine::Vector2 ButtonSize{600.0f, 140.0f};

Engine::Transform& BuildTitle(Engine::Transform& panel) {
    // The offset of 590 is half the panel's height of 1180, so the two numbers have to change
    // together if the title is to keep its place relative to the panel's edge.
    Engine::Image& title =
        UIKit::Panel(panel, "Pause Title", {560.0f, 150.0f}, {0.0f, 590.0f}, Palette::Orange, 75.0f);
    UIKit::Emoji(title.GetTransform(), "Pause Emblem", "⏸️", {90.0f, 90.0f}, {-190.0f, 0.0f});
    ScreenArt::LocalisedLabelAt(title.GetTransform(), "Pause Caption", "pause_title", {360.0f, 120.0f},
                                {40.0f, 0.0f}, 64, Engine::Color::White());
    return title.GetTransform();
}

void BuildAudioToggles(Engine::Transform& panel) {
    Engine::GameObject& toggles = UIKit::Element(panel, "Audio Toggles", {760.0f, 260.0f}, {0.0f, -380.0f});
    Engine::Transform& row = toggles.GetTransform();
    // Three columns 240 apart, the middle one at zero, keep the row symmetric.
    AudioToggleBuilder::Build(row, SettingButtonType::SoundButton, {-240.0f, 30.0f});
    AudioToggleBuilder::Build(row, SettingButtonType::MusicButton, {0.0f, 30.0f});
    AudioToggleBuilder::Build(row, SettingButtonType::VibratorButton, {240.0f, 30.0f});
}

}  // namespace

GamePauseCanvasBehavior& PauseScreenBuilder::Build(Engine::World& world) {
    Engine::Canvas& canvas = UIKit::RootCanvas(world, "Pause Canvas", {.sortingOrder = SortingOrder});
    auto* raycaster = canvas.GetGameObject().GetComponent<Engine::GraphicRaycaster>();
    Engine::CanvasGroup& back = ScreenArt::Backdrop(canvas.GetTransform());
    Engine::Transform& backTransform = back.GetTransform();

    Engine::Image& panel =
        UIKit::Panel(backTransform, "Panel", {860.0f, 1180.0f}, {0.0f, -40.0f}, Palette::Panel, 64.0f);
    Engine::Transform& title = BuildTitle(panel.GetTransform());

    // Resume, Replay, Home and the advert button sit 170 apart, at 390, 220, 50 and -120; with a
    // height of 140 that leaves 30 between neighbours.
    Engine::Button& resume =
        ScreenArt::LocalisedButton(panel.GetTransform(), "Resume Button", "▶️", "pause_resume",
                                   ButtonSize, {0.0f, 390.0f}, Palette::Green);
    Engine::Button& replay =
        ScreenArt::LocalisedButton(panel.GetTransform(), "Replay Button", "🔄", "pause_replay", ButtonSize,
                                   {0.0f, 220.0f}, Palette::Blue);
    Engine::Button& home = ScreenArt::LocalisedButton(panel.GetTransform(), "Home Button", "🏠", "pause_home",
                                                      ButtonSize, {0.0f, 50.0f}, Palette::Orange);

    const ScreenArt::AdvertPlate advert = ScreenArt::CoinsForAdButton(
        panel.GetTransform(), "Ads Button", "ad_free_coins", ButtonSize, {0.0f, -120.0f}, Palette::Red);

    BuildAudioToggles(panel.GetTransform());

    // The coin panel hangs below the backdrop rather than the panel, so it fades with the
    // backdrop's group but does not move with the panel.
    const ScreenArt::CoinPlate coins = ScreenArt::CoinPanel(backTransform, {0.0f, -120.0f});

    GamePauseCanvasBehavior::Elements elements;
    elements.canvas = &canvas;
    elements.backCanvasGroup = &back;
    elements.raycaster = raycaster;
    elements.pauseText = &title;
    elements.adsButton = &advert.button.GetTransform();
    elements.coinsForAdsText = &advert.amount;
    elements.adsimage = &advert.adsImage;
    elements.coinImage = &advert.coinImage;
    elements.homeButton = &home.GetTransform();
    elements.playButton = &resume.GetTransform();
    elements.replayButton = &replay.GetTransform();
    elements.coinsPanel = &coins.rect;
    elements.coinsAmount = &coins.amount;
    auto& screen = canvas.GetGameObject().AddComponent<GamePauseCanvasBehavior>(elements);
    // The handlers hold the screen by reference; it sits on the canvas object above these buttons,
    // so it lives as long as they do.
    ClickBinding::Bind(resume, [&screen] { screen.CloseButton(); });
    ClickBinding::Bind(replay, [&screen] { screen.ReplayButton(); });
    ClickBinding::Bind(home, [&screen] { screen.HomeButton(); });
    ClickBinding::Bind(advert.button, [&screen] { screen.CoinsForAdButton(); });

    // The canvas object itself stays active, as only its components are switched off, so the
    // behavior on it is not deactivated along with the backdrop.
    back.GetGameObject().SetActive(false);
    raycaster->SetEnabled(false);
    canvas.SetEnabled(false);
    return screen;
}

}  // namespace Varnex
