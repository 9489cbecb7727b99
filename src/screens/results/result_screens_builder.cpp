#include "screens/results/result_screens_builder.h"

#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/world.h"
#include "screens/hud/click_binding.h"
#include "screens/hud/screen_widgets.h"
#include "screens/results/level_complete_canvas_behavior.h"
#include "screens/results/level_failed_canvas_behavior.h"

namespace Varnex {
namespace {

using Palette = ScreenWidgets::Palette;

const Engine::Vector2 ButtonSize{640.0f, 150.0f};

struct Skeleton {
    Engine::Canvas& canvas;
    Engine::CanvasGroup& backCanvasGroup;
    Engine::Transform& panel;
    Engine::GameObject& heldBackGroup;
    Engine::Transform& title;
};

Skeleton BuildSkeleton(Engine::World& world, const std::string& name, const std::string& emoji,
                       const std::string& titleText, const Engine::Color& titleColor) {
    Engine::Canvas& canvas = ScreenWidgets::RootCanvas(world, name, ResultScreensBuilder::SortingOrder);
    Engine::GameObject& back = world.CreateUIObject("Back", &canvas.GetTransform());
    back.GetRectTransform()->StretchToParent();
    back.AddComponent<Engine::Image>().SetColor(Palette::Backdrop);
    auto& group = back.AddComponent<Engine::CanvasGroup>();
    Engine::Image& panel =
        ScreenWidgets::Panel(world, back.GetTransform(), "Panel", {880.0f, 1120.0f}, {0.0f, 0.0f}, Palette::Panel, 64.0f);
    Engine::GameObject& title =
        ScreenWidgets::Element(world, panel.GetTransform(), "Title", {0.5f, 0.5f}, {800.0f, 360.0f}, {0.0f, 330.0f});
    ScreenWidgets::EmojiIcon(world, title.GetTransform(), name + " Emblem", emoji, {200.0f, 200.0f}, {0.0f, 70.0f});
    Engine::GameObject& caption =
        ScreenWidgets::Element(world, title.GetTransform(), "Caption", {0.5f, 0.5f}, {800.0f, 120.0f}, {0.0f, -110.0f});
    ScreenWidgets::Label(world, caption.GetTransform(), "Caption Text", titleText, 76, titleColor);
    Engine::GameObject& heldBack = world.CreateUIObject("Held Back", &panel.GetTransform());
    heldBack.GetRectTransform()->StretchToParent();
    back.SetActive(false);
    return {canvas, group, panel.GetTransform(), heldBack, title.GetTransform()};
}

ResultCanvasBehavior::Parts PartsOf(const Skeleton& skeleton, std::vector<Engine::Transform*> buttons) {
    std::vector<Engine::Transform*> animated{&skeleton.title};
    animated.insert(animated.end(), buttons.begin(), buttons.end());
    auto* raycaster = skeleton.canvas.GetGameObject().GetComponent<Engine::GraphicRaycaster>();
    raycaster->SetEnabled(false);
    skeleton.canvas.SetEnabled(false);
    return {skeleton.canvas, skeleton.backCanvasGroup, *raycaster, std::move(animated), skeleton.heldBackGroup};
}

void BuildLevelComplete(Engine::World& world) {
    const Skeleton skeleton =
        BuildSkeleton(world, "Level Complete Canvas", "🏆", "过关啦! Level Complete", Palette::Green);
    Engine::Button& next = ScreenWidgets::PillButton(world, skeleton.panel, "Next Button", "▶️", "下一关 Next",
                                                     ButtonSize, {0.0f, 40.0f}, Palette::Green);
    Engine::Button& replay = ScreenWidgets::PillButton(world, skeleton.panel, "Replay Button", "🔄", "重玩 Replay",
                                                       ButtonSize, {0.0f, -150.0f}, Palette::Blue);
    Engine::Button& home = ScreenWidgets::PillButton(world, skeleton.heldBackGroup.GetTransform(), "Home Button", "🏠",
                                                     "主页 Home", ButtonSize, {0.0f, -340.0f}, Palette::Orange);
    auto& screen = skeleton.canvas.GetGameObject().AddComponent<LevelCompleteCanvasBehavior>(
        PartsOf(skeleton, {&home.GetTransform(), &next.GetTransform(), &replay.GetTransform()}));
    ClickBinding::Bind(next, [&screen] { screen.PlayNextLevelButton(); });
    ClickBinding::Bind(replay, [&screen] { screen.ReplayButton(); });
    ClickBinding::Bind(home, [&screen] { screen.HomeButton(); });
}

void BuildLevelFailed(Engine::World& world) {
    const Skeleton skeleton = BuildSkeleton(world, "Level Failed Canvas", "💔", "槽位满了 Out of Slots", Palette::Red);
    Engine::Button& tryAgain = ScreenWidgets::PillButton(world, skeleton.panel, "Try Again Button", "🔄",
                                                         "再试一次 Try Again", ButtonSize, {0.0f, -40.0f}, Palette::Green);
    Engine::Button& home = ScreenWidgets::PillButton(world, skeleton.heldBackGroup.GetTransform(), "Home Button", "🏠",
                                                     "主页 Home", ButtonSize, {0.0f, -260.0f}, Palette::Orange);
    auto& screen = skeleton.canvas.GetGameObject().AddComponent<LevelFailedCanvasBehavior>(
        PartsOf(skeleton, {&home.GetTransform(), &tryAgain.GetTransform()}));
    ClickBinding::Bind(tryAgain, [&screen] { screen.TryAgainButton(); });
    ClickBinding::Bind(home, [&screen] { screen.HomeButton(); });
}

}  // namespace

void ResultScreensBuilder::Build(Engine::World& world) {
    BuildLevelComplete(world);
    BuildLevelFailed(world);
}

}  // namespace Varnex
