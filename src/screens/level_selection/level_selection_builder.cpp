/*
 * Assembles the level selection screen in code and leaves it hidden until its behavior shows it.
 * The canvas gets a page colour, a title at the top, a scroll view in the middle and a Back button
 * at the bottom, then the pool that supplies the cells, and last the behavior that receives
 * references to these parts. BuildCell serves as the pool's factory, so the cells of the grid
 * share one construction. The pool must be registered before the behavior is added, because the
 * behavior looks it up when it awakes.
 */
#include "screens/level_selection/level_selection_builder.h"

#include <string>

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
#include "platform/engine/ui/ui_kit.h"
#include "platform/engine/world.h"
#include "screens/hud/click_binding.h"
#include "screens/hud/hud_layout.h"
#include "screens/hud/screen_widgets.h"
#include "screens/level_selection/level_cell_behavior.h"
#include "screens/level_selection/level_selection_behavior.h"
#include "screens/menu/screen_art.h"

namespace Varnex {
namespace {

using Engine::UIKit;
using Engine::Vector2;
using Palette = ScreenWidgets::Palette;

constexpr Engine::Color Page = Engine::Color::FromBytes(255, 243, 224);
constexpr float Cell = LevelSelectionBehavior::CellSize;
// Four cells of 240 make the grid 960 units wide.
constexpr float GridWidth = Cell * LevelSelectionBehavior::CellsPerRow;

// The scrolling grid of cells: a viewport between the title and the back button whose content
// grows downwards from its top edge.
struct ScrollGrid {
    Engine::RectTransform& view;
    Engine::RectTransform& content;
    Engine::RectTransform& grid;
};

// The Back button stands clear of the banner advert's strip along the bottom edge.
constexpr float BackButtonHeight = 140.0f;
// This is the button's centre: the banner strip, a gap of 20 and half the button's height of 140,
// which puts its lower edge 20 above the strip.
constexpr float BackButtonY = HudLayout::BannerStrip + 20.0f + BackButtonHeight * 0.5f;

void BuildTitle(Engine::Transform& parent) {
    Engine::Image& banner =
        UIKit::Panel(parent, "Title", {640.0f, 150.0f}, Vector2(0.0f), Palette::Blue, 75.0f);
    Engine::RectTransform& bannerRect = banner.GetRectTransform();
    // Anchored to the middle of the top edge, the title keeps its distance from the top on any
    // screen height. Centred 160 down and 150 high, it ends at 235, which leaves 55 before the
    // scroll view begins at 290.
    bannerRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    bannerRect.SetAnchoredPosition({0.0f, -160.0f});
    ScreenArt::LocalisedLabel(bannerRect, "Title Caption", "levels_title", 64, Engine::Color::White());
}

ScrollGrid BuildScrollGrid(Engine::Transform& parent) {
    // From under the title down to above the Back button.
    constexpr float top = 290.0f;
    // The button's centre plus half its height gives its upper edge; 20 more keeps the grid clear
    // of it.
    constexpr float bottom = BackButtonY + BackButtonHeight * 0.5f + 20.0f;
    // The view's anchors stretch from the bottom edge to the top, so its height is a difference
    // from the parent's and has to be negative. With a bottom of 390, say, and a parent 1920 high,
    // the size is 1920 - 680 = 1240 and the centre moves up by (390 - 290) / 2 = 50, leaving
    // exactly 390 below and 290 above.
    Engine::GameObject& view =
        UIKit::Element(parent, "Scroll View", {GridWidth, -(top + bottom)}, {0.0f, (bottom - top) * 0.5f});
    Engine::RectTransform& viewRect = *view.GetRectTransform();
    viewRect.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    UIKit::Paint(view, Engine::Color::Clear());
    auto& scroll = view.AddComponent<Engine::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetViewport(&viewRect);

    Engine::GameObject& content = UIKit::Element(viewRect, "Content", {0.0f, Cell});
    Engine::RectTransform& contentRect = *content.GetRectTransform();
    // Anchors along the top edge and a pivot at the top keep the first row in place while Rebuild
    // changes the height. The one cell of height given above is only a starting value.
    contentRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    contentRect.SetPivot({0.5f, 1.0f});
    scroll.SetContent(&contentRect);
    Engine::GameObject& grid = UIKit::Stretched(contentRect, "Grid");
    return {viewRect, contentRect, *grid.GetRectTransform()};
}

Engine::Button& BuildBackButton(Engine::Transform& parent) {
    Engine::Button& back = ScreenArt::LocalisedButton(
        parent, "Back Button", "⬅️", "back", {480.0f, BackButtonHeight}, Vector2(0.0f), Palette::Orange);
    Engine::RectTransform& backRect = *back.GetGameObject().GetRectTransform();
    backRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    backRect.SetAnchoredPosition({0.0f, BackButtonY});
    return back;
}

}  // namespace

Engine::GameObject& LevelSelectionBuilder::BuildCell(Engine::World& world) {
    Engine::GameObject& cell = world.CreateUIObject("Level Cell");
    cell.GetRectTransform()->SetSizeDelta({Cell, Cell});
    Engine::Transform& transform = cell.GetTransform();
    // The ring is built before the face and lies behind it. At 216 against 190 it shows as a
    // border 13 units wide on each side.
    Engine::Image& ring =
        UIKit::Panel(transform, "Current Level", {216.0f, 216.0f}, Vector2(0.0f), Palette::Orange, 52.0f);
    ring.SetRaycastTarget(false);
    Engine::Image& face =
        UIKit::Panel(transform, "Face", {190.0f, 190.0f}, Vector2(0.0f), Palette::Panel, 40.0f);
    // The button sits on the face and not on the 240 wide cell, so the gaps between tiles do not
    // press a level.
    auto& button = face.GetGameObject().AddComponent<Engine::Button>();
    Engine::Text& number =
        UIKit::Label(face.GetTransform(), "Level Number", "1", ScreenWidgets::Bold(76, Palette::Ink));
    Engine::Image& lock = UIKit::Emoji(face.GetTransform(), "Lock", "🔒", {96.0f, 96.0f});
    // The star pointers are null until the loop below fills them, so the marks may be handed on
    // only after it.
    LevelCellBehavior::Marks marks{face, {}};
    for (std::size_t index = 0; index < marks.stars.size(); ++index) {
        // The middle star sits at 0 and the others at -52 and 52, which leaves 4 units between
        // pictures 48 wide.
        const float x = (static_cast<float>(index) - 1.0f) * 52.0f;
        marks.stars[index] = &UIKit::Emoji(face.GetTransform(), "Star " + std::to_string(index), "⭐",
                                           {48.0f, 48.0f}, {x, -62.0f});
        marks.stars[index]->SetRaycastTarget(false);
    }
    cell.AddComponent<LevelCellBehavior>(number, ring, lock, button, marks);
    return cell;
}

LevelSelectionBehavior& LevelSelectionBuilder::Build(Engine::World& world) {
    Engine::Canvas& canvas =
        ScreenWidgets::ScreenCanvas(world, "Level Selection Canvas", {.sortingOrder = SortingOrder});
    Engine::GameObject& root = canvas.GetGameObject();
    Engine::Transform& transform = root.GetTransform();
    auto& group = root.AddComponent<Engine::CanvasGroup>();
    UIKit::Paint(UIKit::Stretched(transform, "Page"), Page);
    BuildTitle(transform);
    const ScrollGrid scroll = BuildScrollGrid(transform);
    Engine::Button& back = BuildBackButton(transform);

    // The scroll grid is passed along as the place for the pooled cells; Rebuild sets it as their
    // parent again whenever it takes them.
    world.Service<Engine::PoolManager>().AddPool(
        std::string(LevelSelectionBehavior::LEVEL_CELL_POOL_NAME),
        [](Engine::World& at) -> Engine::GameObject& { return BuildCell(at); }, InitialCells, true,
        &scroll.grid);

    LevelSelectionBehavior::Elements elements;
    elements.levelSelectionCanvas = &canvas;
    elements.levelSelectionCanvasGroup = &group;
    elements.raycaster = root.GetComponent<Engine::GraphicRaycaster>();
    elements.scrollViewRect = &scroll.view;
    elements.contentRect = &scroll.content;
    elements.gridRect = &scroll.grid;
    auto& selection = root.AddComponent<LevelSelectionBehavior>(elements);
    ClickBinding::Bind(back, [&selection] { selection.BackButton(); });

    // Start hidden and deaf to taps. Show turns the canvas on at once, but the raycaster only
    // after its fade. The pointer is used unchecked, so ScreenCanvas has to supply a raycaster.
    elements.raycaster->SetEnabled(false);
    canvas.SetEnabled(false);
    return selection;
}

}  // namespace Varnex
