#include "screens/popups/ui_controller_builder.h"

#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_scaler.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"
#include "screens/hud/click_binding.h"
#include "screens/hud/screen_widgets.h"
#include "screens/popups/ui_controller.h"

namespace Varnex {
namespace {

using Engine::Vector2;
using Palette = ScreenWidgets::Palette;

const Vector2 Centre{0.5f, 0.5f};

Engine::Text& LabelIn(Engine::World& world, Engine::Transform& parent, const char* name, const char* text,
                      const Vector2& size, const Vector2& position, int fontSize,
                      const Engine::Color& color) {
    Engine::GameObject& box = ScreenWidgets::Element(world, parent, name, Centre, size, position);
    return ScreenWidgets::Label(world, box.GetTransform(), std::string(name) + " Text", text, fontSize,
                                color);
}

}  // namespace

UIController& UIControllerBuilder::Build(Engine::World& world) {
    Engine::Canvas& canvas = ScreenWidgets::RootCanvas(world, "UI Controller Canvas", SortingOrder);
    Engine::Transform& root = canvas.GetTransform();
    UIController::Elements elements;
    elements.canvasScalerRef = canvas.GetGameObject().GetComponent<Engine::CanvasScaler>();

    Engine::Image& menu = ScreenWidgets::Panel(world, root, "Legacy Main Menu", {760.0f, 300.0f},
                                               {0.0f, 300.0f}, Palette::Panel, 40.0f);
    LabelIn(world, menu.GetTransform(), "Legacy Title", "Varnex Tiles", {700.0f, 200.0f}, {0.0f, 0.0f}, 72,
            Palette::Ink);
    elements.mainMenuPanel = &menu.GetGameObject();
    menu.GetGameObject().SetActive(false);

    Engine::GameObject& progress =
        ScreenWidgets::Element(world, root, "Level Progress", {0.5f, 1.0f}, {700.0f, 60.0f}, {0.0f, -260.0f});
    auto& track = progress.AddComponent<Engine::Image>();
    track.SetColor(Palette::PanelEdge);
    track.SetCornerRadius(30.0f);
    Engine::Image& fill = ScreenWidgets::Panel(world, progress.GetTransform(), "Level Progress Fill",
                                               {700.0f, 60.0f}, {0.0f, 0.0f}, Palette::Green, 30.0f);
    fill.SetFillAmount(0.0f);
    elements.levelProgressFillImage = &fill;
    elements.currentLevelText = &LabelIn(world, progress.GetTransform(), "Current Level", "1", {90.0f, 90.0f},
                                         {-400.0f, 0.0f}, 44, Palette::Ink);
    elements.nextLevelText = &LabelIn(world, progress.GetTransform(), "Next Level", "2", {90.0f, 90.0f},
                                      {400.0f, 0.0f}, 44, Palette::Ink);
    progress.SetActive(false);

    Engine::Image& completed = ScreenWidgets::Panel(world, root, "Level Completed Panel", {860.0f, 620.0f},
                                                    {0.0f, 0.0f}, Palette::Panel, 48.0f);
    Engine::GameObject& congrats = ScreenWidgets::Element(world, completed.GetTransform(), "Congrats", Centre,
                                                          {800.0f, 160.0f}, {0.0f, 140.0f});
    ScreenWidgets::Label(world, congrats.GetTransform(), "Congrats Text", "Level Completed!", 76,
                         Palette::Orange);
    elements.levelCompletedCongradsTextRect = congrats.GetRectTransform();
    Engine::Text& tap = LabelIn(world, completed.GetTransform(), "Tap To Continue", "Tap to continue",
                                {800.0f, 100.0f}, {0.0f, -180.0f}, 44, Palette::Ink);
    elements.tapToContinueText = &tap;
    elements.levelCompletedPanel = &completed.GetGameObject();
    completed.GetGameObject().SetActive(false);

    Engine::GameObject& fade =
        ScreenWidgets::Element(world, root, "Game Over Fade", Centre, {0.0f, 0.0f}, {0.0f, 0.0f});
    fade.GetRectTransform()->StretchToParent();
    auto& fadeImage = fade.AddComponent<Engine::Image>();
    fadeImage.SetColor(Palette::Backdrop);
    elements.gameOverFadeImage = &fadeImage;
    fade.SetActive(false);

    Engine::Image& over = ScreenWidgets::Panel(world, root, "Game Over Panel", {860.0f, 700.0f}, {0.0f, 0.0f},
                                               Palette::Panel, 48.0f);
    LabelIn(world, over.GetTransform(), "Game Over", "Game Over", {800.0f, 160.0f}, {0.0f, 220.0f}, 76,
            Palette::Red);
    Engine::Button& revive =
        ScreenWidgets::PillButton(world, over.GetTransform(), "Revive Button", "❤️", "Revive",
                                  {520.0f, 130.0f}, {0.0f, 20.0f}, Palette::Green);
    Engine::Image& noThanks =
        ScreenWidgets::Panel(world, over.GetTransform(), "No Thanks Button", {400.0f, 90.0f}, {0.0f, -200.0f},
                             Engine::Color::Clear(), 0.0f);
    auto& noThanksButton = noThanks.GetGameObject().AddComponent<Engine::Button>();
    elements.noThanksText = &ScreenWidgets::Label(world, noThanks.GetTransform(), "No Thanks Text",
                                                  "No thanks", 40, Engine::Color::White());
    elements.noThanksButtonObject = &noThanks.GetGameObject();
    elements.gameOverPanel = &over.GetGameObject();
    over.GetGameObject().SetActive(false);

    Engine::GameObject& popUp =
        ScreenWidgets::Element(world, root, "Pop Up Text", Centre, {700.0f, 120.0f}, {0.0f, 0.0f});
    auto& popUpText = popUp.AddComponent<Engine::Text>();
    popUpText.SetFontSize(64);
    popUpText.SetBold(true);
    popUpText.SetAlignment(Engine::TextAlignment::MiddleCenter);
    popUpText.SetColor(Palette::Orange);
    popUpText.SetRaycastTarget(false);
    elements.popupText = &popUpText;
    popUp.SetActive(false);

    Engine::GameObject& dev =
        ScreenWidgets::Element(world, root, "Dev Panel", {0.5f, 0.0f}, {1000.0f, 120.0f}, {0.0f, 100.0f});
    elements.devPanel = &dev;
    dev.SetActive(false);

    auto& controller = canvas.GetGameObject().AddComponent<UIController>(elements, NoThanksAppearDelay);
    ClickBinding::Bind(revive, [&controller] { controller.ReviveButton(); });
    ClickBinding::Bind(noThanksButton, [&controller] { controller.NoThanksButton(); });
    auto& continueButton = completed.GetGameObject().AddComponent<Engine::Button>();
    ClickBinding::Bind(continueButton, [&controller] { controller.TapToContinueButton(); });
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
    float x = -400.0f;
    for (const auto& entry : devButtons) {
        Engine::Button& button =
            ScreenWidgets::PillButton(world, dev.GetTransform(), std::string(entry.name) + " Dev Button",
                                      entry.emoji, entry.name, {190.0f, 100.0f}, {x, 0.0f}, Palette::Blue);
        ClickBinding::Bind(button, [&controller, handler = entry.handler] { (controller.*handler)(); });
        x += 200.0f;
    }
    return controller;
}

}  // namespace Varnex
