/*
 * Builds a page of buttons that open dialogs, toasts, message boxes and compliance dialogs, and
 * shows the last reported result in a status line. Registration adds the dialog templates to the
 * world's resources and BuildConsole as a scene; nothing is built until that scene is loaded.
 * BuildConsole lays out one button per entry of Entries and binds its action to a DevConsole on
 * the canvas. A click runs the action, which hands a dialog or alert manager a callback from
 * Reporter or ReportLater, and that callback writes the outcome back through Report. Toasts and
 * the loading indicator report nothing.
 */
#include "app/dev_console_scene.h"

#include <any>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/alerts/alert_manager.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/dialog_manager.h"
#include "framework/dialogs/dialog_show_hide_scale_anim.h"
#include "framework/dialogs/dialog_widgets.h"
#include "framework/localisation/language_manager.h"
#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_kit.h"
#include "platform/engine/world.h"
#include "sdk/compliance/compliance_paths.h"
#include "sdk/compliance/compliance_templates.h"

namespace Varnex {
namespace {

using Engine::UIKit;
using OrventFramework::AlertManager;
using OrventFramework::DialogManager;
using OrventFramework::PanelMaskMode;
using OrventFramework::UIResult;
using W = OrventFramework::DialogWidgets;

// Both the key the template is registered under and the path the dialog entries open, so the two
// uses have to stay the same string.
constexpr const char* SampleDialogPath = "Prefabs/DevConsoleSampleDialog";
constexpr Engine::Color Backdrop = Engine::Color::FromBytes(250, 236, 214);
constexpr int ConsoleLabelFontSize = 46;

// The sample dialog: a titled panel whose message is the text of the key it was opened with, an OK
// button that reports OK and a close button that reports nothing.
class SampleDialog final : public OrventFramework::Dialog {
  public:
    // Expects the text key as a std::string inside `param`. The pointer form of any_cast gives
    // null for an empty value or another type, even a const char*, and the default message key is
    // used then. That is why the entries below wrap their keys in std::string.
    void Init(const std::any& param) override {
        Dialog::Init(param);
        if (auto* text = GetCompoentWithPath<Engine::Text>("MessageText")) {
            const auto* key = std::any_cast<std::string>(&param);
            W::Localise(*text, key != nullptr ? *key : std::string("dev_sample_message"));
        }
        // An element that is not found is skipped, so a template without this button still opens.
        // The result is set before Close, so it is already in place when the dialog starts
        // closing.
        if (auto* ok = GetCompoentWithPath<Engine::Button>("OkBtn")) {
            _ok = ok->onClick.Subscribe([this] {
                SetResult(UIResult::OK);
                Close(true);
            });
        }
    }

  private:
    Engine::Subscription _ok;
};

// The element names used here are the ones SampleDialog::Init looks up, so "MessageText" and
// "OkBtn" must change in both places together.
Engine::GameObject& BuildSampleDialog(Engine::World& world, Engine::Transform* parent) {
    return W::BuildTemplate(
        world, parent, "DevConsoleSampleDialog", {1240.0f, 760.0f}, [](Engine::GameObject& root) {
            W::MakePanel(root, W::PanelFace);
            W::TitleBarOf(root, "TitleBg", "TitleText", 1240.0f, 146.0f, "dev_sample_title");
            Engine::GameObject& message =
                UIKit::Element(root.GetTransform(), "MessageText", {1100.0f, 320.0f}, {0.0f, 30.0f});
            // Written empty because the message depends on the opening parameter; Init fills it
            // in.
            UIKit::Write(message, "", {W::BodyFontSize, W::Ink});
            // The two buttons are 440 wide and centred at -260 and 260, which leaves a gap of 80
            // between them.
            Engine::Button& close = W::PillButton(root, "CloseBtn", {440.0f, 140.0f}, {-260.0f, -260.0f},
                                                  W::Dismiss, "dev_close");
            W::PillButton(root, "OkBtn", {440.0f, 140.0f}, {260.0f, -260.0f}, W::Confirm, "dev_ok");
            root.AddComponent<OrventFramework::DialogShowHideScaleAnim>();
            // The close button is handed to the base dialog instead of being subscribed to here.
            // No result is set for it, so Reporter shows a dash after it.
            root.AddComponent<SampleDialog>().SetCloseButton(&close);
        });
}

// Looks the text up at the moment of the call and returns a plain string, unlike W::Localise,
// which is given the text element and the key.
std::string TextOf(const char* key) {
    return OrventFramework::LanguageManager::Instance().GetText(key);
}

// Wires the console's buttons and keeps its status line.
class DevConsole final : public Engine::Component {
  public:
    using Action = std::function<void(DevConsole&)>;

    // Keeps a pointer to the status text without owning it. The text is a child of the canvas that
    // carries this component.
    explicit DevConsole(Engine::Text& status) : _status(&status) {}

    // The action is moved into the click handler, so the caller's entry list need not outlive this
    // call. The subscription is kept in `_clicks` with the console whose `this` the handler uses.
    void Bind(Engine::Button& button, Action action) {
        _clicks.push_back(button.onClick.Subscribe([this, action = std::move(action)] { action(*this); }));
    }

    void Report(const std::string& what) { _status->SetText(TextOf("dev_last_result") + what); }

    // Reports stay safe when the console has gone before the dialog that reports; `labelKey` names
    // the button that opened the dialog.
    OrventFramework::DialogCallback Reporter(const char* labelKey) {
        // The callback holds an engine reference that tests false once the console is gone, not a
        // bare `this`. `labelKey` is captured as a pointer and read only when the dialog reports,
        // so it must outlive the dialog; the entries pass string literals.
        return [self = Engine::RefTo(*this), labelKey](const std::any& result) {
            if (self) {
                self->Report(TextOf(labelKey) +
                             (OrventFramework::IsResult(result, UIResult::OK) ? " → OK" : " → —"));
            }
        };
    }
    // For the message boxes, whose callbacks carry no result: each button gets its own callback
    // with its answer fixed beforehand. Both pointers are read later, as in Reporter.
    std::function<void()> ReportLater(const char* labelKey, const char* answer) {
        return [self = Engine::RefTo(*this), labelKey, answer] {
            if (self) {
                self->Report(TextOf(labelKey) + " → " + answer);
            }
        };
    }

  private:
    Engine::Text* _status;
    std::vector<Engine::Subscription> _clicks;
};

struct Entry {
    const char* labelKey;
    DevConsole::Action action;
};

// A button that opens the compliance dialog at `path` and reports how it closed.
Entry ComplianceEntry(const char* labelKey, std::string (*path)()) {
    // The path function is called at each click, not when the list is built, so the dialog opened
    // follows whatever path it returns at that time.
    return {labelKey, [labelKey, path](DevConsole& console) {
                DialogManager::Instance().Create(path(), console.Reporter(labelKey));
            }};
}

// The order matters: an entry's position decides its row and column in BuildConsole and its colour
// in ColourOf. Inserting one in the middle shifts the colour groups after it.
std::vector<Entry> Entries() {
    return {
        {"dev_dialog",
         [](DevConsole& console) {
             DialogManager::Instance().Create(SampleDialogPath, console.Reporter("dev_dialog"));
         }},
        {"dev_tap_outside",
         [](DevConsole& console) {
             DialogManager::Instance().Create(SampleDialogPath, std::string("dev_tap_outside_message"),
                                              PanelMaskMode::ClickDisappear,
                                              console.Reporter("dev_tap_outside"));
         }},
        {"dev_queue_two",
         [](DevConsole& console) {
             DialogManager& dialogs = DialogManager::Instance();
             // Both dialogs are requested within one click and through Open, where the other
             // entries use Create. Each reports separately under the same label, so the status
             // line ends with the later answer.
             dialogs.Open(SampleDialogPath, std::string("dev_queue_first"),
                          console.Reporter("dev_queue_two"));
             dialogs.Open(SampleDialogPath, std::string("dev_queue_second"),
                          console.Reporter("dev_queue_two"));
         }},
        {"dev_toast", [](DevConsole&) { AlertManager::Instance().ShowLan("dev_toast_message", 2.0f); }},
        {"dev_long_toast",
         [](DevConsole&) { AlertManager::Instance().ShowLan("dev_long_toast_message", 3.0f); }},
        {"dev_loading",
         [](DevConsole&) { AlertManager::Instance().ShowLoading(3.0f, TextOf("dev_loading_message")); }},
        {"dev_ok_box",
         [](DevConsole& console) {
             AlertManager::Instance().AlertOK(TextOf("dev_ok_box_message"),
                                              console.ReportLater("dev_ok_box", "OK"));
         }},
        {"dev_ok_cancel",
         [](DevConsole& console) {
             AlertManager::Instance().AlertOkAndCancel(TextOf("dev_ok_cancel_message"),
                                                       console.ReportLater("dev_ok_cancel", "OK"),
                                                       console.ReportLater("dev_ok_cancel", "Cancel"));
         }},
        ComplianceEntry("dev_privacy", OrventSDK::CompliancePaths::Privacy),
        ComplianceEntry("dev_privacy_confirm", OrventSDK::CompliancePaths::PrivacyConfirm),
        ComplianceEntry("dev_privacy_policy", OrventSDK::CompliancePaths::PrivacyDetail),
        ComplianceEntry("dev_terms", OrventSDK::CompliancePaths::TermsDetail),
        ComplianceEntry("dev_age", OrventSDK::CompliancePaths::Age),
        ComplianceEntry("dev_real_name", OrventSDK::CompliancePaths::RealName),
    };
}

// An element hung `fromTop` below the top edge of the canvas, `x` from its centre.
Engine::GameObject& TopElement(Engine::Transform& canvas, const std::string& name, Engine::Vector2 size,
                               float fromTop, float x = 0.0f) {
    // Anchored to the middle of the top edge, with y pointing up, so the distance is negated: a
    // `fromTop` of 130 becomes -130.
    return UIKit::Element(canvas, name, size, {x, -fromTop}, {0.5f, 1.0f});
}

// Colours the buttons by group, using the order of Entries: 0 to 2 are dialogs, 3 to 5 toasts and
// loading, 6 and 7 message boxes, and from 8 on compliance dialogs.
Engine::Color ColourOf(std::size_t entry) {
    if (entry < 3) {
        return W::TitleBar;
    }
    return entry < 6 ? W::Confirm : (entry < 8 ? W::Dismiss : W::Ink);
}

void BuildConsole(Engine::World& world) {
    Engine::GameObject& camera = world.CreateObject("DevConsoleCamera");
    camera.GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    camera.AddComponent<Engine::Camera>().SetClearColor(Backdrop);

    Engine::Transform& canvas = UIKit::RootCanvas(world, "DevConsoleCanvas").GetTransform();
    W::Localise(UIKit::Write(TopElement(canvas, "Title", {1000.0f, 100.0f}, 130.0f), "",
                             {.fontSize = 64, .color = W::Ink, .bold = true}),
                "dev_title");
    W::Localise(UIKit::Write(TopElement(canvas, "Hint", {1000.0f, 80.0f}, 215.0f), "", {38, W::Ink}),
                "dev_hint");
    // Must exist before the DevConsole below, which takes it by reference. It is written as plain
    // text, not localised by key, because Report replaces the whole string.
    Engine::Text& status = UIKit::Write(TopElement(canvas, "Status", {1000.0f, 80.0f}, 1800.0f),
                                        TextOf("dev_last_result") + "—", {38, W::Ink});
    auto& console = canvas.GetGameObject().AddComponent<DevConsole>(status);

    // Two columns, so every dialog of the framework and the SDK has its button on one page.
    const std::vector<Entry> entries = Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const float x = i % 2 == 0 ? -265.0f : 265.0f;
        // Integer division puts two entries on each row. Entry 5 lands in row 2, at 360 + 2 * 175
        // = 710 from the top, in the right column at x = 265. The 14 entries fill seven rows, the
        // last at 1410, above the status line at 1800.
        const float fromTop = 360.0f + static_cast<float>(i / 2) * 175.0f;
        Engine::GameObject& slot =
            TopElement(canvas, "Slot" + std::to_string(i), {500.0f, 130.0f}, fromTop, x);
        Engine::Button& button = W::PillButton(slot, "Button" + std::to_string(i), {500.0f, 130.0f},
                                               Engine::Vector2(0.0f), ColourOf(i), entries[i].labelKey);
        // Half-width buttons take a smaller label, so the longer names fit.
        if (auto* label = button.GetTransform().GetChild(0)->GetGameObject().GetComponent<Engine::Text>()) {
            // The label is taken from the button's first child, so this relies on the order in
            // which PillButton creates its children. If that child carries no text, the size is
            // left alone.
            label->SetFontSize(ConsoleLabelFontSize);
        }
        console.Bind(button, entries[i].action);
    }
}

// Finds the lowest gap: with 0, 1 and 3 taken it answers 2. It sees only what is registered at the
// time of the call, so scenes with a fixed index should be registered earlier.
int FreeSceneIndex(const Engine::SceneManager& scenes) {
    int index = 0;
    while (scenes.IsRegistered(index)) {
        ++index;
    }
    return index;
}

}  // namespace

void RegisterDevConsoleScene(Engine::World& world) {
    // Registering the templates along with the scene means every path the buttons open is known
    // before the first click.
    world.GetResources().RegisterTemplate(SampleDialogPath, BuildSampleDialog);
    OrventSDK::ComplianceTemplates::Register(world.GetResources());
    world.Scenes().Register(FreeSceneIndex(world.Scenes()), std::string(DevConsoleSceneName), BuildConsole);
}

}  // namespace Varnex
