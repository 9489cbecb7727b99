/*
 * Builds the canvas that UIController drives and wires its buttons. Helpers create the parts below
 * the canvas root and store the widgets the controller needs in a shared Elements; the parts start
 * hidden. The controller is added once Elements is complete, since its constructor dereferences
 * the pointers, and click handlers come after that because they need the controller. For this
 * reason BuildGameOver and BuildLevelCompleted return what is still to be bound.
 */
#include "screens/popups/ui_controller_builder.h"

#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_scaler.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_kit.h"
#include "platform/engine/world.h"
#include "screens/hud/click_binding.h"
#include "screens/hud/screen_widgets.h"
#include "screens/popups/ui_controller.h"

namespace Varnex {
namespace {

using Engine::UIKit;
using Engine::Vector2;
using Palette = ScreenWidgets::Palette;

using Elements = UIController::Elements;

Engine::Text& LabelIn(Engine::Transform& parent, const char* name, const char* text, const Vector2& size,
                      const Vector2& position, int fontSize, const Engine::Color& color) {
    // Two objects per label: the box gives place and size, and the text inside it takes the box's
    // name with " Text" added, so "Next Level" holds "Next Level Text".
    Engine::GameObject& box = UIKit::Element(parent, name, size, position);
    return UIKit::Label(box.GetTransform(), std::string(name) + " Text", text,
                        ScreenWidgets::Bold(fontSize, color));
}

void BuildLegacyMenu(Engine::Transform& root, Elements& elements) {
    Engine::Image& menu =
        UIKit::Panel(root, "Legacy Main Menu", {760.0f, 300.0f}, {0.0f, 300.0f}, Palette::Panel, 40.0f);
    LabelIn(menu.GetTransform(), "Legacy Title", "Varnex Tiles", {700.0f, 200.0f}, Vector2(0.0f), 72,
            Palette::Ink);
    elements.mainMenuPanel = &menu.GetGameObject();
    menu.GetGameObject().SetActive(false);
}

// A track along the top with the fill of the level's progress between the level's number and the next.
void BuildLevelProgress(Engine::Transform& root, Elements& elements) {
    // The anchor {0.5, 1} ties the strip to the middle of the top edge, so -260 measures downwards
    // from there.
    Engine::GameObject& progress =
        UIKit::Element(root, "Level Progress", {700.0f, 60.0f}, {0.0f, -260.0f}, {0.5f, 1.0f});
    UIKit::Paint(progress, Palette::PanelEdge, 30.0f);
    Engine::Transform& track = progress.GetTransform();
    Engine::Image& fill =
        UIKit::Panel(track, "Level Progress Fill", {700.0f, 60.0f}, Vector2(0.0f), Palette::Green, 30.0f);
    // The fill is as large as the track and shows none of itself at 0; UpdateLevelProgress changes
    // this amount, not the size.
    fill.SetFillAmount(0.0f);
    elements.levelProgressFillImage = &fill;
    // Both numbers sit just outside the track: centre 400 minus half a width of 45 is 355, 5 past
    // the track's half-width of 350.
    elements.currentLevelText =
        &LabelIn(track, "Current Level", "1", {90.0f, 90.0f}, {-400.0f, 0.0f}, 44, Palette::Ink);
    elements.nextLevelText =
        &LabelIn(track, "Next Level", "2", {90.0f, 90.0f}, {400.0f, 0.0f}, 44, Palette::Ink);
    progress.SetActive(false);
}

Engine::GameObject& BuildLevelCompleted(Engine::Transform& root, Elements& elements) {
    Engine::Image& completed =
        UIKit::Panel(root, "Level Completed Panel", {860.0f, 620.0f}, Vector2(0.0f), Palette::Panel, 48.0f);
    Engine::Transform& panel = completed.GetTransform();
    // The heading gets its own box because the controller scales that rectangle from 0, and the
    // text inside grows with it.
    Engine::GameObject& congrats = UIKit::Element(panel, "Congrats", {800.0f, 160.0f}, {0.0f, 140.0f});
    UIKit::Label(congrats.GetTransform(), "Congrats Text", "Level Completed!",
                 ScreenWidgets::Bold(76, Palette::Orange));
    elements.levelCompletedCongradsTextRect = congrats.GetRectTransform();
    elements.tapToContinueText = &LabelIn(panel, "Tap To Continue", "Tap to continue", {800.0f, 100.0f},
                                          {0.0f, -180.0f}, 44, Palette::Ink);
    elements.levelCompletedPanel = &completed.GetGameObject();
    completed.GetGameObject().SetActive(false);
    return completed.GetGameObject();
}

void BuildGameOverFade(Engine::Transform& root, Elements& elements) {
    Engine::GameObject& fade = UIKit::CoverScreen(UIKit::Stretched(root, "Game Over Fade"));
    // The alpha of this colour is what the controller's Awake records and later fades to, so the
    // strength of the dimming is set here.
    elements.gameOverFadeImage = &UIKit::Paint(fade, Palette::Backdrop);
    fade.SetActive(false);
}

// Carries the two buttons out of BuildGameOver until there is a controller to bind them to.
struct GameOverButtons {
    Engine::Button& revive;
    Engine::Button& noThanks;
};

// The offer of a second chance for an advert, with a plain "no thanks" that shows after a delay.
GameOverButtons BuildGameOver(Engine::Transform& root, Elements& elements) {
    Engine::Image& over =
        UIKit::Panel(root, "Game Over Panel", {860.0f, 700.0f}, Vector2(0.0f), Palette::Panel, 48.0f);
    Engine::Transform& panel = over.GetTransform();
    LabelIn(panel, "Game Over", "Game Over", {800.0f, 160.0f}, {0.0f, 220.0f}, 76, Palette::Red);
    Engine::Button& revive = ScreenWidgets::PillButton(panel, "Revive Button", "❤️", "Revive",
                                                       {520.0f, 130.0f}, {0.0f, 20.0f}, Palette::Green);
    // A clear panel gives the plain text a button area of 400 by 90 without a visible plate.
    Engine::Image& noThanks =
        UIKit::Panel(panel, "No Thanks Button", {400.0f, 90.0f}, {0.0f, -200.0f}, Engine::Color::Clear());
    auto& noThanksButton = noThanks.GetGameObject().AddComponent<Engine::Button>();
    elements.noThanksText = &UIKit::Label(noThanks.GetTransform(), "No Thanks Text", "No thanks",
                                          ScreenWidgets::Bold(40, Engine::Color::White()));
    elements.noThanksButtonObject = &noThanks.GetGameObject();
    elements.gameOverPanel = &over.GetGameObject();
    over.GetGameObject().SetActive(false);
    return {revive, noThanksButton};
}

void BuildPopUpText(Engine::Transform& root, Elements& elements) {
    Engine::GameObject& popUp = UIKit::Element(root, "Pop Up Text", {700.0f, 120.0f});
    // The text sits on the pop-up object itself, so moving, scaling or hiding that object acts on
    // the text directly; StartPopUp fills in the words.
    elements.popupText = &UIKit::Write(popUp, "", ScreenWidgets::Bold(64, Palette::Orange));
    popUp.SetActive(false);
}

// The developer's level and colour switches in a row along the bottom, hidden until asked for.
void BuildDevPanel(Engine::GameObject& dev, UIController& controller) {
    const struct {
        const char* name;
        const char* emoji;
        void (UIController::*handler)();
    } devButtons[] = {
        {"First", "⏮️", &UIController::FirstLevelDevButton},
        {"Prev", "◀️", &UIController::PrevLevelDevButton},
        {"Next", "▶️", &UIController::NextLevelDevButton},
        {"Color", "🎨", &UIController::ColorDevButton},
        {"Hide", "✖️", &UIController::HideDevButton},
    };
    // Five buttons 200 apart run from -400 to 400. At 190 wide they leave gaps of 10 and reach 495
    // to each side, inside the 1000 wide row.
    float x = -400.0f;
    for (const auto& entry : devButtons) {
        Engine::Button& button =
            ScreenWidgets::PillButton(dev.GetTransform(), std::string(entry.name) + " Dev Button",
                                      entry.emoji, entry.name, {190.0f, 100.0f}, {x, 0.0f}, Palette::Blue);
        // The handler is copied into the lambda because entry and the table are gone by the time
        // of a click; the controller is held by reference.
        ClickBinding::Bind(button, [&controller, handler = entry.handler] { (controller.*handler)(); });
        x += 200.0f;
    }
}

}  // namespace

UIController& UIControllerBuilder::Build(Engine::World& world) {
    Engine::Canvas& canvas = UIKit::RootCanvas(world, "UI Controller Canvas", {.sortingOrder = SortingOrder});
    Engine::Transform& root = canvas.GetTransform();
    Elements elements;
    elements.canvasScalerRef = canvas.GetGameObject().GetComponent<Engine::CanvasScaler>();
    BuildLegacyMenu(root, elements);
    BuildLevelProgress(root, elements);
    Engine::GameObject& completed = BuildLevelCompleted(root, elements);
    BuildGameOverFade(root, elements);
    const GameOverButtons gameOver = BuildGameOver(root, elements);
    BuildPopUpText(root, elements);
    // Anchored to the middle of the bottom edge, with its 100 counted upwards.
    Engine::GameObject& dev =
        UIKit::Element(root, "Dev Panel", {1000.0f, 120.0f}, {0.0f, 100.0f}, {0.5f, 0.0f});
    elements.devPanel = &dev;
    dev.SetActive(false);

    auto& controller = canvas.GetGameObject().AddComponent<UIController>(elements, NoThanksAppearDelay);
    ClickBinding::Bind(gameOver.revive, [&controller] { controller.ReviveButton(); });
    ClickBinding::Bind(gameOver.noThanks, [&controller] { controller.NoThanksButton(); });
    // The button goes on the panel object itself, so the whole panel takes the tap to continue.
    auto& continueButton = completed.AddComponent<Engine::Button>();
    ClickBinding::Bind(continueButton, [&controller] { controller.TapToContinueButton(); });
    BuildDevPanel(dev, controller);
    return controller;
}

}  // namespace Varnex
