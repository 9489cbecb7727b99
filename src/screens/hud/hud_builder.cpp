/*
 * Builds the two canvases of the in-game HUD and joins them under a GameCanvasBehavior. The slot
 * bar goes on a canvas tied to the board camera, while the label, pause button, coin plate, tools
 * and lesson pieces go on the HUD canvas. Helpers return references to what they create, and Build
 * gathers them into the behaviour's Parts. Click handlers look the behaviour up when pressed, so
 * buttons can be bound before it exists. Both canvases are left disabled, with input off, until
 * the behaviour's Show.
 */
#include "screens/hud/hud_builder.h"

#include <array>
#include <string>

#include "framework/localisation/language_text.h"
#include "game/help_button_behavior.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_kit.h"
#include "platform/engine/world.h"
#include "screens/hud/click_binding.h"
#include "screens/hud/coin_counter.h"
#include "screens/hud/game_canvas_behavior.h"
#include "screens/hud/hud_layout.h"
#include "screens/hud/onboarding_hand.h"
#include "screens/hud/screen_widgets.h"
#include "screens/hud/slot_bar_backdrop.h"
#include "screens/menu/screen_art.h"

namespace Varnex {
namespace {

using Engine::UIKit;
using Palette = ScreenWidgets::Palette;

// The board camera's canvas stands this far below the camera: above the board's top layer, so
// tiles resting on the slots are never hidden by board tiles.
constexpr float SlotsPlaneDistance = 3.0f;
// The middle of the slot bar, which hangs from its top edge.
const Engine::Vector2 BarCentre{0.0f, HudLayout::SlotsTop - HudLayout::SlotsPanelHeight * 0.5f};

// Anchors are fractions of the parent, with y running upwards: this is the middle of the top edge.
const Engine::Vector2 Top{0.5f, 1.0f};
const Engine::Vector2 TopRight{1.0f, 1.0f};
// Left of the level label, in from the top edge's middle, and narrower than the menu's plate to
// fit there.
const Engine::Vector2 CoinCounterPlace{-368.0f, -110.0f};
const Engine::Vector2 CoinCounterSize{300.0f, 110.0f};
const Engine::Vector2 Bottom{0.5f, 0.0f};

// The tool row is as tall as the space under the bar; its buttons rest on the banner strip.
constexpr float ToolRowHeight = 300.0f;
// Buttons stand 330 apart, which leaves gaps of 50; the three span 940 of the row's 1000.
constexpr float ToolWidth = 280.0f;
// Offset from the row's centre that puts a button's lower edge ToolsBottom above the row's lower
// edge. If ToolsBottom were 40 and ToolHeight 200, it would be 40 + 100 - 150 = -10.
constexpr float ToolLift = HudLayout::ToolsBottom + HudLayout::ToolHeight * 0.5f - ToolRowHeight * 0.5f;

// What differs between the tool buttons; the rest of their layout is shared by BuildToolButton.
struct ToolLook {
    HelpButtonType type;
    const char* name;
    const char* emoji;
    const char* labelKey;
    // The line of the tool's lesson.
    const char* lessonKey;
    // Horizontal place of the button's centre, measured from the middle of the row.
    float x;
};

// The order matters: Build picks entries by position, with 0 as revert, 1 as tip and 2 as shuffle.
constexpr std::array<ToolLook, 3> ToolLooks{{
    {HelpButtonType::Revert, "Revert Button", "↩️", "hud_undo", "onboarding_revert", -330.0f},
    {HelpButtonType::Tip, "Tip Button", "💡", "hud_hint", "onboarding_tip", 0.0f},
    {HelpButtonType::Shuffle, "Shuffle Button", "🔀", "hud_shuffle", "onboarding_shuffle", 330.0f},
}};

// Makes one tool button with icon, caption and count badge. The button and its HelpButtonBehavior
// share the face's object, so the returned component also leads to the clickable object.
HelpButtonBehavior& BuildToolButton(Engine::Transform& row, const ToolLook& look) {
    Engine::Image& face = UIKit::Panel(row, look.name, {ToolWidth, HudLayout::ToolHeight}, {look.x, ToolLift},
                                       Palette::Panel, 44.0f);
    Engine::GameObject& object = face.GetGameObject();
    auto& button = object.AddComponent<Engine::Button>();
    Engine::Image& icon = UIKit::Emoji(object.GetTransform(), std::string(look.name) + " Icon", look.emoji,
                                       {110.0f, 110.0f}, {0.0f, 22.0f});
    // Anchored to the middle of the button's lower edge, so the caption keeps its distance from
    // that edge if the button's height changes.
    Engine::GameObject& caption = UIKit::Element(object.GetTransform(), std::string(look.name) + " Caption",
                                                 {260.0f, 60.0f}, {0.0f, 40.0f}, {0.5f, 0.0f});
    UIKit::Label(caption.GetTransform(), std::string(look.name) + " Caption Text", "",
                 ScreenWidgets::Bold(36, Palette::Ink))
        .GetGameObject()
        .AddComponent<OrventFramework::LanguageText>(look.labelKey);
    Engine::Image& badge = UIKit::Panel(object.GetTransform(), std::string(look.name) + " Badge",
                                        {84.0f, 84.0f}, Engine::Vector2(0.0f), Palette::Badge, 42.0f);
    // The badge is created at the centre and then moved: its anchors go to the top right corner,
    // and the offset of -14 each way pulls its centre inside the face.
    Engine::RectTransform& badgeRect = badge.GetRectTransform();
    badgeRect.SetAnchors(TopRight, TopRight);
    badgeRect.SetAnchoredPosition({-14.0f, -14.0f});
    // The badge covers part of the button, so it must not take taps meant for the button.
    badge.SetRaycastTarget(false);
    // The 0 stands until the HUD's InitButtons writes the owned count.
    Engine::Text& amount = UIKit::Label(badgeRect, std::string(look.name) + " Amount", "0",
                                        ScreenWidgets::Bold(44, Engine::Color::White()));
    auto& helpButton = object.AddComponent<HelpButtonBehavior>(look.type, amount, icon);
    // The handlers are static and capture nothing. A new tool type needs a case here, or its
    // button would have no handler.
    switch (look.type) {
        case HelpButtonType::Revert:
            ClickBinding::Bind(button, [] { GameCanvasBehavior::RevertButton(); });
            break;
        case HelpButtonType::Tip:
            ClickBinding::Bind(button, [] { GameCanvasBehavior::TipButton(); });
            break;
        case HelpButtonType::Shuffle:
            ClickBinding::Bind(button, [] { GameCanvasBehavior::ShuffleButton(); });
            break;
    }
    return helpButton;
}

// The parts of the slot canvas that Build passes on. The references and pointers are to scene
// objects and own nothing.
struct SlotsCanvas {
    Engine::Canvas& canvas;
    Engine::CanvasGroup& group;
    Engine::RectTransform& panel;
    std::vector<Engine::Image*> slots;
};

SlotsCanvas BuildSlotsCanvas(Engine::World& world, Engine::Camera& boardCamera) {
    // One below the HUD's own sorting order, so the HUD is drawn over the slots.
    Engine::Canvas& canvas =
        ScreenWidgets::ScreenCanvas(world, "Slots Canvas", {.sortingOrder = HudBuilder::SortingOrder - 1});
    // Camera mode gives the canvas a depth in the board's scene, which the plane distance below
    // relies on.
    canvas.SetRenderMode(Engine::Canvas::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&boardCamera);
    canvas.SetPlaneDistance(SlotsPlaneDistance);
    // The slots take no presses: taps on them belong to nobody.
    canvas.GetGameObject().GetComponent<Engine::GraphicRaycaster>()->SetEnabled(false);
    auto& group = canvas.GetGameObject().AddComponent<Engine::CanvasGroup>();
    // The extra 30 widens the bar by 15 at either end beyond the slots' pitch.
    Engine::GameObject& panel =
        UIKit::Element(canvas.GetTransform(), "Slots",
                       {HudLayout::SlotPitch * HudBuilder::SlotCount + 30.0f, HudLayout::SlotsPanelHeight},
                       {0.0f, HudLayout::SlotsTop}, Bottom);
    // Hung from its top edge, the bar keeps clear of the board's lowest row.
    panel.GetRectTransform()->SetPivot({0.5f, 1.0f});
    // The same slots are listed twice: the images go back to the caller, the rectangles to the
    // backdrop.
    std::vector<Engine::Image*> slots;
    std::vector<Engine::RectTransform*> slotRects;
    for (int i = 0; i < HudBuilder::SlotCount; ++i) {
        // Centres the row on the panel. With a count of 7, slot 0 would stand at -3 pitches, slot
        // 3 at 0 and slot 6 at +3.
        const float x = (static_cast<float>(i) - (HudBuilder::SlotCount - 1) * 0.5f) * HudLayout::SlotPitch;
        Engine::Image& slot =
            UIKit::Panel(panel.GetTransform(), "Slot " + std::to_string(i),
                         {HudLayout::SlotSize, HudLayout::SlotSize}, {x, 0.0f}, Engine::Color::Clear());
        slot.SetRaycastTarget(false);
        slots.push_back(&slot);
        slotRects.push_back(&slot.GetRectTransform());
    }
    canvas.GetGameObject().AddComponent<SlotBarBackdrop>(canvas, group, *panel.GetRectTransform(), slotRects);
    return {canvas, group, *panel.GetRectTransform(), std::move(slots)};
}

// Returns the plate and hands the text back through the reference parameter, as the HUD slides the
// former and rewrites the latter.
Engine::RectTransform& BuildLevelLabel(Engine::Transform& parent, Engine::Text*& text) {
    Engine::Image& plate =
        UIKit::Panel(parent, "Level Number", {420.0f, HudLayout::LabelHeight},
                     {0.0f, -HudLayout::LabelTop - HudLayout::LabelHeight * 0.5f}, Palette::Panel, 60.0f);
    plate.SetRaycastTarget(false);
    Engine::RectTransform& rect = plate.GetRectTransform();
    // The plate's negative y counts down from the top edge once the anchors are there. It is the
    // same place the HUD's Slide ends at, so a change to one needs the other.
    rect.SetAnchors(Top, Top);
    text = &UIKit::Label(rect, "Level Number Text", "", ScreenWidgets::Bold(64, Palette::Ink));
    return rect;
}

// The balance plate in the top left corner, as on the menu.
CoinCounter& BuildCoinCounter(Engine::Canvas& hud) {
    const ScreenArt::CoinPlate plate = ScreenArt::CoinPanel(hud.GetTransform(), CoinCounterPlace);
    // Overrides the size that CoinPanel gave the plate.
    plate.rect.SetSizeDelta(CoinCounterSize);
    return plate.rect.GetGameObject().AddComponent<CoinCounter>(plate.amount, hud);
}

// The captions made here share one place below the top edge, so two active at once would cover
// each other.
Engine::GameObject& BuildOnboardingCaption(Engine::Transform& canvas, const std::string& name,
                                           const char* key) {
    Engine::Image& plate =
        UIKit::Panel(canvas, name, {1000.0f, 110.0f}, {0.0f, -270.0f}, Palette::Panel, 55.0f);
    plate.SetRaycastTarget(false);
    plate.GetRectTransform().SetAnchors(Top, Top);
    UIKit::Label(plate.GetRectTransform(), name + " Text", "", ScreenWidgets::Bold(42, Palette::Ink))
        .GetGameObject()
        .AddComponent<OrventFramework::LanguageText>(key);
    plate.GetGameObject().SetActive(false);
    return plate.GetGameObject();
}

// The first level's pointing hand and its two lines, hidden until the lesson starts.
void BuildOnboardingHand(Engine::Canvas& canvas) {
    Engine::Transform& transform = canvas.GetTransform();
    // An unpainted marker, not something to see. It is anchored to the bottom edge like the slot
    // bar, so it stays over the bar's middle when the screen height changes.
    Engine::GameObject& bar = UIKit::Element(transform, "Bar Centre", {10.0f, 10.0f}, BarCentre, Bottom);
    Engine::Image& hand = UIKit::Emoji(transform, "Onboarding Hand", "👆", {150.0f, 150.0f});
    // The hand lies over the thing it points at, so taps have to pass through it.
    hand.SetRaycastTarget(false);
    hand.GetGameObject().SetActive(false);
    Engine::GameObject& tileCaption = BuildOnboardingCaption(transform, "Onboarding Tile", "onboarding_tile");
    Engine::GameObject& barCaption = BuildOnboardingCaption(transform, "Onboarding Bar", "onboarding_bar");
    std::array<Engine::GameObject*, 3> toolCaptions{};
    for (const ToolLook& look : ToolLooks) {
        // Indexed by the enum's value, not by the order of ToolLooks. The at() call throws if a
        // tool type's value is 3 or more.
        toolCaptions.at(static_cast<std::size_t>(look.type)) =
            &BuildOnboardingCaption(transform, std::string(look.name) + " Lesson", look.lessonKey);
    }
    canvas.GetGameObject().AddComponent<OnboardingHand>(
        OnboardingHand::Parts{canvas, hand.GetGameObject(), tileCaption, barCaption, bar, toolCaptions});
}

// Half the size serves both as the corner radius, which makes the face round, and as the step from
// its edge to its centre.
Engine::RectTransform& BuildPauseButton(Engine::Transform& parent) {
    constexpr float half = HudLayout::PauseSize * 0.5f;
    Engine::Image& face =
        UIKit::Panel(parent, "Pause Button", Engine::Vector2(HudLayout::PauseSize),
                     {-HudLayout::PauseRight - half, -HudLayout::PauseTop - half}, Palette::Orange, half);
    Engine::RectTransform& rect = face.GetRectTransform();
    rect.SetAnchors(TopRight, TopRight);
    UIKit::Emoji(rect, "Pause Icon", "⏸️", {90.0f, 90.0f});
    ClickBinding::Bind(face.GetGameObject().AddComponent<Engine::Button>(),
                       [] { GameCanvasBehavior::PauseButon(); });
    return rect;
}

}  // namespace

HudBuilder::Result HudBuilder::Build(Engine::World& world, Engine::Camera& boardCamera) {
    SlotsCanvas slots = BuildSlotsCanvas(world, boardCamera);

    Engine::Canvas& canvas =
        ScreenWidgets::ScreenCanvas(world, "Game Canvas", {.sortingOrder = SortingOrder});
    Engine::GameObject& root = canvas.GetGameObject();
    auto& group = root.AddComponent<Engine::CanvasGroup>();
    // Created before the other children so that they lie over it: a button gets its own taps, and
    // the rest of the screen falls to this receiver. It is returned to the caller.
    Engine::GameObject& tapReceiver = UIKit::Stretched(canvas.GetTransform(), "Tap Receiver");
    // The colour is fully transparent, but the painting gives the element a graphic for taps to
    // hit.
    UIKit::Paint(tapReceiver, Engine::Color::Clear());

    // Filled in by BuildLevelLabel, which has to run before the pointer is dereferenced for Parts.
    Engine::Text* levelText = nullptr;
    Engine::RectTransform& levelLabel = BuildLevelLabel(canvas.GetTransform(), levelText);
    Engine::RectTransform& pause = BuildPauseButton(canvas.GetTransform());
    CoinCounter& coins = BuildCoinCounter(canvas);
    Engine::GameObject& row =
        UIKit::Element(canvas.GetTransform(), "Buttons", {1000.0f, ToolRowHeight}, {0.0f, 0.0f}, Bottom);
    // With the pivot on the lower edge, position 0 rests the row on the screen's bottom. The HUD's
    // start offset of -300 equals the row's height, so the slide begins with the row just out of
    // sight.
    row.GetRectTransform()->SetPivot({0.5f, 0.0f});
    HelpButtonBehavior& revert = BuildToolButton(row.GetTransform(), ToolLooks[0]);
    HelpButtonBehavior& tip = BuildToolButton(row.GetTransform(), ToolLooks[1]);
    HelpButtonBehavior& shuffle = BuildToolButton(row.GetTransform(), ToolLooks[2]);
    // Last, so the hand and its lines are drawn over everything they point at.
    BuildOnboardingHand(canvas);

    // The fields are filled by position. Tip comes before revert here, unlike in the build order
    // above, and as the three tools have one type the compiler would not notice a swap.
    auto& hud = root.AddComponent<GameCanvasBehavior>(GameCanvasBehavior::Parts{
        canvas, slots.canvas, group, slots.group, *root.GetComponent<Engine::GraphicRaycaster>(), *levelText,
        levelLabel, pause, slots.panel, *row.GetRectTransform(), tip, revert, shuffle, coins});
    canvas.SetEnabled(false);
    slots.canvas.SetEnabled(false);
    // This static call goes through the registered instance, so it has to follow the creation of
    // the behaviour.
    hud.SetRaycasterEnabled(false);
    return {hud, std::move(slots.slots), tapReceiver};
}

}  // namespace Varnex
