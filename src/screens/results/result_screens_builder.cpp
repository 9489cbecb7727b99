/*
 * Builds the two result screens as object trees and attaches the behavior that drives each. Both
 * start from a common skeleton of canvas, backdrop, panel and title, to which each adds its own
 * buttons. The order matters: the buttons must exist before the behavior is created, since it
 * receives their transforms for the grow-in, and the clicks are bound last because they call that
 * behavior. Everything is left switched off until the behavior opens the screen.
 */
#include "screens/results/result_screens_builder.h"

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/scheduler.h"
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
#include "screens/results/level_complete_canvas_behavior.h"
#include "screens/results/level_failed_canvas_behavior.h"

namespace Varnex {
namespace {

using Engine::UIKit;
using Palette = ScreenWidgets::Palette;

const Engine::Vector2 ButtonSize{640.0f, 150.0f};
const Engine::Color ConfettiVeil = Engine::Color::FromBytes(30, 22, 40, 90);

// References to the pieces the rest of the construction needs. It owns none of them; they belong
// to the object tree built in the world.
struct Skeleton {
    Engine::Canvas& canvas;
    Engine::CanvasGroup& backCanvasGroup;
    Engine::Transform& panel;
    Engine::GameObject& heldBackGroup;
    Engine::Transform& title;
};

// Nests the pieces as canvas, backdrop, panel, then title and held-back group. Because the emblem
// and the caption are children of the title, scaling the title's transform moves and scales both
// together.
Skeleton BuildSkeleton(Engine::World& world, const std::string& name, const std::string& emoji,
                       const std::string& titleKey, const Engine::Color& titleColor) {
    Engine::Canvas& canvas =
        UIKit::RootCanvas(world, name, {.sortingOrder = ResultScreensBuilder::SortingOrder});
    Engine::CanvasGroup& group = ScreenArt::Backdrop(canvas.GetTransform());
    Engine::GameObject& back = group.GetGameObject();
    Engine::Image& panel =
        UIKit::Panel(back.GetTransform(), "Panel", {880.0f, 1120.0f}, {0.0f, 0.0f}, Palette::Panel, 64.0f);
    Engine::GameObject& title =
        UIKit::Element(panel.GetTransform(), "Title", {800.0f, 360.0f}, {0.0f, 330.0f});
    UIKit::Emoji(title.GetTransform(), name + " Emblem", emoji, {200.0f, 200.0f}, {0.0f, 70.0f});
    Engine::GameObject& caption =
        UIKit::Element(title.GetTransform(), "Caption", {800.0f, 120.0f}, {0.0f, -110.0f});
    ScreenArt::LocalisedLabel(caption.GetTransform(), "Caption Text", titleKey, 76, titleColor);
    // Stretched over the panel, so a button placed in this group lines up with the column of
    // buttons placed directly on the panel.
    Engine::GameObject& heldBack = UIKit::Stretched(panel.GetTransform(), "Held Back");
    // Only the backdrop's object is deactivated. The canvas object, which will carry the behavior,
    // stays active, and ShowScreen activates the backdrop again.
    back.SetActive(false);
    return {canvas, group, panel.GetTransform(), heldBack, title.GetTransform()};
}

// Puts the title ahead of the given transforms to form the list that ShowScreen grows and
// HideScreen shrinks; a button left out of it would appear at full size without animating. The
// canvas object must already have a raycaster, since it is used here directly. Raycaster and
// canvas are both disabled, which is the state ShowScreen starts from.
ResultCanvasBehavior::Parts PartsOf(const Skeleton& skeleton, std::vector<Engine::Transform*> buttons) {
    std::vector<Engine::Transform*> animated{&skeleton.title};
    animated.insert(animated.end(), buttons.begin(), buttons.end());
    auto* raycaster = skeleton.canvas.GetGameObject().GetComponent<Engine::GraphicRaycaster>();
    raycaster->SetEnabled(false);
    skeleton.canvas.SetEnabled(false);
    return {skeleton.canvas, skeleton.backCanvasGroup, *raycaster, std::move(animated),
            skeleton.heldBackGroup};
}

// The coins the level's matches paid, between the title and the buttons.
Engine::Text& BuildCoinsEarned(Engine::Transform& panel) {
    Engine::GameObject& line = UIKit::Element(panel, "Coins Earned", {400.0f, 80.0f}, {0.0f, 150.0f});
    UIKit::Emoji(line.GetTransform(), "Coins Earned Icon", "🪙", {72.0f, 72.0f}, {-90.0f, 0.0f});
    Engine::GameObject& amount =
        UIKit::Element(line.GetTransform(), "Coins Earned Amount", {200.0f, 80.0f}, {40.0f, 0.0f});
    // The text only holds the place; Show writes the real amount each time the screen opens.
    return UIKit::Write(amount, "+0", ScreenWidgets::Bold(60, Palette::Ink));
}

void BuildLevelComplete(Engine::World& world) {
    const Skeleton skeleton =
        BuildSkeleton(world, "Level Complete Canvas", "🏆", "complete_title", Palette::Green);
    // A lighter veil than the other screens', so the win's confetti shows around the panel.
    skeleton.backCanvasGroup.GetGameObject().GetComponent<Engine::Image>()->SetColor(ConfettiVeil);
    // Raised from the skeleton's 330 to make room for the coins line. The caption sits 110 below
    // the title's centre and is 120 high, so at 360 it spans 190 to 310, while the coins line, 80
    // high at 150, ends exactly at 190. At 330 the two would overlap by 30.
    skeleton.title.SetLocalPosition({0.0f, 360.0f, 0.0f});
    Engine::Text& coinsEarned = BuildCoinsEarned(skeleton.panel);
    // The four buttons step down by 160 from 30 to -450. With a height of 150 that leaves 10
    // between neighbours, and the last one ends at -525, inside the panel's lower edge at -560.
    const ScreenArt::AdvertPlate advert = ScreenArt::CoinsForAdButton(
        skeleton.panel, "Ads Button", "ad_free_coins", ButtonSize, {0.0f, 30.0f}, Palette::Red);
    Engine::Button& next =
        ScreenArt::LocalisedButton(skeleton.panel, "Next Button", "▶️", "complete_next", ButtonSize,
                                   {0.0f, -130.0f}, Palette::Green);
    Engine::Button& replay = ScreenArt::LocalisedButton(
        skeleton.panel, "Replay Button", "🔄", "complete_replay", ButtonSize, {0.0f, -290.0f}, Palette::Blue);
    // Home goes into the held-back group, so it cannot be pressed during the first second, unlike
    // the buttons placed on the panel itself.
    Engine::Button& home =
        ScreenArt::LocalisedButton(skeleton.heldBackGroup.GetTransform(), "Home Button", "🏠", "result_home",
                                   ButtonSize, {0.0f, -450.0f}, Palette::Orange);
    // The coins text hands over its parent's transform instead of its own, so whatever shares that
    // parent scales along with the number.
    auto& screen = skeleton.canvas.GetGameObject().AddComponent<LevelCompleteCanvasBehavior>(
        PartsOf(skeleton, {coinsEarned.GetTransform().Parent(), &advert.button.GetTransform(),
                           &home.GetTransform(), &next.GetTransform(), &replay.GetTransform()}),
        advert, coinsEarned);
    // The handlers keep a reference to the behavior, which lives on the canvas object above these
    // buttons in the same tree.
    ClickBinding::Bind(advert.button, [&screen] { screen.CoinsForAdButton(); });
    ClickBinding::Bind(next, [&screen] { screen.PlayNextLevelButton(); });
    ClickBinding::Bind(replay, [&screen] { screen.ReplayButton(); });
    ClickBinding::Bind(home, [&screen] { screen.HomeButton(); });
}

// Has three buttons and no coins line, so the title keeps its default place and the column steps
// by 170, from 80 to -260, leaving 20 between buttons.
void BuildLevelFailed(Engine::World& world) {
    const Skeleton skeleton = BuildSkeleton(world, "Level Failed Canvas", "💔", "failed_title", Palette::Red);
    Engine::Button& extraChance =
        ScreenArt::LocalisedButton(skeleton.panel, "Extra Chance Button", "🎬", "failed_extra_chance",
                                   ButtonSize, {0.0f, 80.0f}, Palette::Red);
    Engine::Button& tryAgain =
        ScreenArt::LocalisedButton(skeleton.panel, "Try Again Button", "🔄", "failed_try_again", ButtonSize,
                                   {0.0f, -90.0f}, Palette::Green);
    Engine::Button& home =
        ScreenArt::LocalisedButton(skeleton.heldBackGroup.GetTransform(), "Home Button", "🏠", "result_home",
                                   ButtonSize, {0.0f, -260.0f}, Palette::Orange);
    // Home is animated like the others although it sits in the held-back group: its scale grows
    // while the group is still inactive, so it is at or near full size when the group appears.
    auto& screen = skeleton.canvas.GetGameObject().AddComponent<LevelFailedCanvasBehavior>(
        PartsOf(skeleton, {&extraChance.GetTransform(), &home.GetTransform(), &tryAgain.GetTransform()}));
    ClickBinding::Bind(extraChance, [&screen] { screen.ExtraChanceButton(); });
    ClickBinding::Bind(tryAgain, [&screen] { screen.TryAgainButton(); });
    ClickBinding::Bind(home, [&screen] { screen.HomeButton(); });
}

}  // namespace

void ResultScreensBuilder::Build(Engine::World& world) {
    BuildLevelComplete(world);
    BuildLevelFailed(world);
}

}  // namespace Varnex
