/*
 * Builds the alert templates in code: a toast, a loading panel and a message box in two layouts.
 * Register pairs each path with a builder, which creates a root through BuildTemplate and fills it
 * with child elements and components. Element names matter beyond this code: AlertOK finds its
 * parts by paths such as "TitleBg/TitleText" and "OkBtn1", so a renamed element would be treated
 * as absent. Both message boxes come from BuildMessageBox and differ only in root name and
 * BoxLayout.
 */
#include "framework/alerts/alert_templates.h"

#include <cmath>
#include <numbers>
#include <string>

#include "framework/alerts/alert.h"
#include "framework/alerts/alert_loading.h"
#include "framework/alerts/alert_ok.h"
#include "framework/alerts/loading_spinner.h"
#include "framework/dialogs/dialog_show_hide_scale_anim.h"
#include "framework/dialogs/dialog_templates.h"
#include "framework/dialogs/dialog_widgets.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_kit.h"

namespace OrventFramework {
namespace {

using Engine::UIKit;
using Engine::Vector2;
using W = DialogWidgets;

constexpr Engine::Color ToastFace = Engine::Color::FromBytes(52, 40, 30, 235);
constexpr Engine::Color Veil = Engine::Color::FromBytes(20, 14, 8, 90);
constexpr Engine::Color LoadingFace = Engine::Color::FromBytes(52, 40, 30, 240);
// Sets both the number of dots drawn and the steps the spinner takes in a turn, so one step moves
// the ring by exactly one gap: 360 / 12 = 30 degrees.
constexpr int SpinnerDots = 12;

Engine::GameObject& BuildToast(Engine::World& world, Engine::Transform* parent) {
    return W::BuildTemplate(world, parent, "CW_Alert", Vector2(0.0f), [](Engine::GameObject& root) {
        // Low on the screen, clear of the dialogs' buttons.
        root.GetRectTransform()->SetAnchors({0.5f, 0.3f}, {0.5f, 0.3f});
        // The toast does not block raycasts, so a press on it can reach what lies underneath.
        root.AddComponent<Engine::CanvasGroup>().SetBlocksRaycasts(false);
        Engine::GameObject& background =
            UIKit::Element(root.GetTransform(), "AlertBg", {Alert::MinWidth, 120.0f});
        W::MakePanel(background, ToastFace, 36.0f);
        Engine::GameObject& message =
            UIKit::Element(background.GetTransform(), "MessgaeText", {Alert::MinWidth, 60.0f});
        UIKit::Write(message, "", {W::BodyFontSize, W::OnColour});
        auto& pop = root.AddComponent<DialogShowHideScaleAnim>();
        pop.SetDurationIn(0.25f);
        root.AddComponent<Alert>();
    });
}

// A ring of dots, each a little brighter than the one behind it.
void BuildSpinner(Engine::GameObject& parent, Vector2 position) {
    Engine::GameObject& ring = UIKit::Element(parent.GetTransform(), "Spinner", {200.0f, 200.0f}, position);
    for (int i = 0; i < SpinnerDots; ++i) {
        // Sine gives x and cosine gives y, which puts dot 0 at the top (0, 78) and dot 3 a quarter
        // turn on at (78, 0). With a radius of 78 and a dot half-width of 16, the ring reaches 94
        // and stays within its 200 by 200 element.
        const float angle = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / SpinnerDots;
        const Vector2 at(78.0f * std::sin(angle), 78.0f * std::cos(angle));
        Engine::GameObject& dot =
            UIKit::Element(ring.GetTransform(), "Dot" + std::to_string(i), {32.0f, 32.0f}, at);
        // Falls from 1 at dot 0 to 1/12 at dot 11. The alpha below therefore runs from 1.0 down to
        // about 0.22, and its 0.15 floor keeps the faintest dot visible. The cast matters, as
        // integer division would give 0 for each dot.
        const float brightness = 1.0f - static_cast<float>(i) / SpinnerDots;
        UIKit::Paint(dot, {1.0f, 0.72f, 0.45f, 0.15f + 0.85f * brightness}, 16.0f).SetRaycastTarget(false);
    }
    ring.AddComponent<LoadingSpinner>(SpinnerDots);
}

Engine::GameObject& BuildLoadingPanel(Engine::World& world, Engine::Transform* parent) {
    return W::BuildTemplate(world, parent, "CW_LoadingPanel", Vector2(0.0f), [](Engine::GameObject& root) {
        UIKit::Paint(UIKit::CoverScreen(root), Veil);
        Engine::GameObject& box = UIKit::Element(root.GetTransform(), "LoadingBg", {600.0f, 500.0f});
        W::MakePanel(box, LoadingFace, 56.0f).SetRaycastTarget(false);
        BuildSpinner(box, {0.0f, 60.0f});
        // The text sits below the spinner: its 130 units around -140 span -205 to -75, while the
        // ring's 200 around 60 end at -40.
        Engine::GameObject& text =
            UIKit::Element(root.GetTransform(), "LoadingText", {560.0f, 130.0f}, {0.0f, -140.0f});
        UIKit::Write(text, "", {54, W::OnColour});
        root.AddComponent<AlertLoading>();
    });
}

// Where the parts of a message box go: its panel size, message area and button row.
struct BoxLayout {
    Vector2 panel;
    float titleHeight;
    Vector2 message;
    float messageY;
    Vector2 button;
    float buttonY;
    // Distance of each paired button's centre from the middle of the panel. It must exceed half
    // the button width or the two would overlap.
    float pairOffset;
};

// The pair leaves a gap of 2 * 260 - 440 = 80 between the buttons.
constexpr BoxLayout Landscape{
    .panel = {1240.0f, 720.0f},
    .titleHeight = 146.0f,
    .message = {1100.0f, 300.0f},
    .messageY = 24.0f,
    .button = {440.0f, 140.0f},
    .buttonY = -240.0f,
    .pairOffset = 260.0f,
};
// The pair fits the narrower panel: each button reaches 190 + 170 = 360 from the middle, within
// the half-width of 440, and the gap is 2 * 190 - 340 = 40.
constexpr BoxLayout Portrait{
    .panel = {880.0f, 840.0f},
    .titleHeight = 140.0f,
    .message = {780.0f, 420.0f},
    .messageY = 36.0f,
    .button = {340.0f, 136.0f},
    .buttonY = -310.0f,
    .pairOffset = 190.0f,
};

// Creates all three buttons, because the lone OK is centred while the paired OK sits to the right
// of Cancel. AlertOK::ShowButtons later decides which of them are active.
Engine::GameObject& BuildMessageBox(Engine::World& world, Engine::Transform* parent, const char* name,
                                    const BoxLayout& layout) {
    return W::BuildTemplate(world, parent, name, layout.panel, [&layout](Engine::GameObject& root) {
        W::MakePanel(root, W::PanelFace);
        W::TitleBarOf(root, "TitleBg", "TitleText", layout.panel.x, layout.titleHeight, "alert_title");
        Engine::GameObject& message =
            UIKit::Element(root.GetTransform(), "MessageText", layout.message, {0.0f, layout.messageY});
        UIKit::Write(message, "", {W::BodyFontSize, W::Ink});
        W::PillButton(root, "OkBtn", layout.button, {0.0f, layout.buttonY}, W::Confirm, "alert_ok");
        W::PillButton(root, "OkBtn1", layout.button, {layout.pairOffset, layout.buttonY}, W::Confirm,
                      "alert_ok");
        W::PillButton(root, "CancelBtn", layout.button, {-layout.pairOffset, layout.buttonY}, W::Dismiss,
                      "alert_cancel");
        root.AddComponent<DialogShowHideScaleAnim>();
        // Added after the children, so they exist by the time its Awake looks them up.
        root.AddComponent<AlertOK>();
    });
}

}  // namespace

// Each path is registered separately, so a game can replace one template and keep the others.
void AlertTemplates::Register(Engine::Resources& resources) {
    DialogTemplates::RegisterIfMissing(resources, AlertPath, BuildToast);
    DialogTemplates::RegisterIfMissing(resources, LoadingPanelPath, BuildLoadingPanel);
    // The builder is called with a world and a parent only, so the lambda supplies the name and
    // layout. The auto& return type is needed, since a plain lambda would try to return the object
    // by value.
    DialogTemplates::RegisterIfMissing(
        resources, LandscapeAlertOKPath, [](Engine::World & world, Engine::Transform * parent) -> auto& {
            return BuildMessageBox(world, parent, "CW_LSAlertOK", Landscape);
        });
    DialogTemplates::RegisterIfMissing(
        resources, PortraitAlertOKPath, [](Engine::World & world, Engine::Transform * parent) -> auto& {
            return BuildMessageBox(world, parent, "CW_PAlertOK", Portrait);
        });
}

}  // namespace OrventFramework
