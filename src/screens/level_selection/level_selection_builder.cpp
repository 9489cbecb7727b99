#include "screens/level_selection/level_selection_builder.h"

#include "platform/engine/game_object.h"
#include "platform/engine/pool_manager.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"
#include "screens/hud/click_binding.h"
#include "screens/hud/screen_widgets.h"
#include "screens/level_selection/level_cell_behavior.h"
#include "screens/level_selection/level_selection_behavior.h"
#include "screens/menu/screen_art.h"

namespace Varnex {
namespace {

using Engine::Vector2;
using Palette = ScreenWidgets::Palette;

constexpr Engine::Color Page = Engine::Color::FromBytes(255, 243, 224);
constexpr float Cell = LevelSelectionBehavior::CellSize;
constexpr float GridWidth = Cell * LevelSelectionBehavior::CellsPerRow;

}  // namespace

Engine::GameObject& LevelSelectionBuilder::BuildCell(Engine::World& world) {
    Engine::GameObject& cell = world.CreateUIObject("Level Cell");
    cell.GetRectTransform()->SetSizeDelta({Cell, Cell});
    Engine::Image& ring = ScreenWidgets::Panel(world, cell.GetTransform(), "Current Level", {216.0f, 216.0f},
                                               {0.0f, 0.0f}, Palette::Orange, 52.0f);
    ring.SetRaycastTarget(false);
    Engine::Image& face = ScreenWidgets::Panel(world, cell.GetTransform(), "Face", {190.0f, 190.0f},
                                               {0.0f, 0.0f}, Palette::Panel, 40.0f);
    auto& button = face.GetGameObject().AddComponent<Engine::Button>();
    Engine::Text& number =
        ScreenWidgets::Label(world, face.GetTransform(), "Level Number", "1", 76, Palette::Ink);
    Engine::Image& lock =
        ScreenWidgets::EmojiIcon(world, face.GetTransform(), "Lock", "🔒", {96.0f, 96.0f}, {0.0f, 0.0f});
    cell.AddComponent<LevelCellBehavior>(number, ring, lock, button);
    return cell;
}

LevelSelectionBehavior& LevelSelectionBuilder::Build(Engine::World& world) {
    Engine::Canvas& canvas = ScreenWidgets::RootCanvas(world, "Level Selection Canvas", SortingOrder);
    Engine::GameObject& root = canvas.GetGameObject();
    Engine::Transform& transform = root.GetTransform();
    auto& group = root.AddComponent<Engine::CanvasGroup>();
    Engine::GameObject& page = world.CreateUIObject("Page", &transform);
    page.GetRectTransform()->StretchToParent();
    page.AddComponent<Engine::Image>().SetColor(Page);

    Engine::Image& banner =
        ScreenWidgets::Panel(world, transform, "Title", {640.0f, 150.0f}, {0.0f, 0.0f}, Palette::Blue, 75.0f);
    Engine::RectTransform& bannerRect = *banner.GetGameObject().GetRectTransform();
    bannerRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    bannerRect.SetAnchoredPosition({0.0f, -160.0f});
    ScreenArt::LocalisedLabel(world, banner.GetTransform(), "Title Caption", "levels_title", 64,
                              Engine::Color::White());

    Engine::GameObject& view = world.CreateUIObject("Scroll View", &transform);
    Engine::RectTransform& viewRect = *view.GetRectTransform();
    viewRect.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    viewRect.SetSizeDelta({GridWidth, -520.0f});
    viewRect.SetAnchoredPosition({0.0f, -30.0f});
    view.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    auto& scroll = view.AddComponent<Engine::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetViewport(&viewRect);

    Engine::GameObject& content = world.CreateUIObject("Content", &view.GetTransform());
    Engine::RectTransform& contentRect = *content.GetRectTransform();
    contentRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    contentRect.SetPivot({0.5f, 1.0f});
    contentRect.SetSizeDelta({0.0f, Cell});
    contentRect.SetAnchoredPosition({0.0f, 0.0f});
    scroll.SetContent(&contentRect);
    Engine::GameObject& grid = world.CreateUIObject("Grid", &content.GetTransform());
    grid.GetRectTransform()->StretchToParent();

    Engine::Button& back = ScreenArt::LocalisedButton(world, transform, "Back Button", "⬅️", "back",
                                                      {480.0f, 140.0f}, {0.0f, 0.0f}, Palette::Orange);
    Engine::RectTransform& backRect = *back.GetGameObject().GetRectTransform();
    backRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    backRect.SetAnchoredPosition({0.0f, 150.0f});

    world.Service<Engine::PoolManager>().AddPool(
        std::string(LevelSelectionBehavior::LEVEL_CELL_POOL_NAME),
        [](Engine::World& at) -> Engine::GameObject& { return BuildCell(at); }, InitialCells, true,
        &grid.GetTransform());

    LevelSelectionBehavior::Elements elements;
    elements.levelSelectionCanvas = &canvas;
    elements.levelSelectionCanvasGroup = &group;
    elements.raycaster = root.GetComponent<Engine::GraphicRaycaster>();
    elements.scrollViewRect = &viewRect;
    elements.contentRect = &contentRect;
    elements.gridRect = grid.GetRectTransform();
    auto& selection = root.AddComponent<LevelSelectionBehavior>(elements);
    ClickBinding::Bind(back, [&selection] { selection.BackButton(); });

    elements.raycaster->SetEnabled(false);
    canvas.SetEnabled(false);
    return selection;
}

}  // namespace Varnex
