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

namespace Varnex {
namespace {

using Engine::UIKit;
using OrventFramework::AlertManager;
using OrventFramework::DialogManager;
using OrventFramework::PanelMaskMode;
using OrventFramework::UIResult;
using W = OrventFramework::DialogWidgets;

constexpr const char* SampleDialogPath = "Prefabs/DevConsoleSampleDialog";
constexpr Engine::Color Backdrop = Engine::Color::FromBytes(250, 236, 214);

// The sample dialog: a titled panel whose message is what it was opened with, an OK button that
// reports OK and a close button that reports nothing.
class SampleDialog final : public OrventFramework::Dialog {
  public:
    void Init(const std::any& param) override {
        Dialog::Init(param);
        auto* text = GetCompoentWithPath<Engine::Text>("MessageText");
        if (const auto* message = std::any_cast<std::string>(&param); message != nullptr && text != nullptr) {
            text->SetText(*message);
        }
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

Engine::GameObject& BuildSampleDialog(Engine::World& world, Engine::Transform* parent) {
    return W::BuildTemplate(
        world, parent, "DevConsoleSampleDialog", {1240.0f, 760.0f}, [](Engine::GameObject& root) {
            W::MakePanel(root, W::PanelFace);
            W::TitleBarOf(root, "TitleBg", "TitleText", 1240.0f, 146.0f, "示例对话框 Sample dialog");
            Engine::GameObject& message =
                UIKit::Element(root.GetTransform(), "MessageText", {1100.0f, 320.0f}, {0.0f, 30.0f});
            UIKit::Write(
                message,
                "对话框从模板打开，关闭时报告结果。\nDialogs open from templates and report a result.",
                {W::BodyFontSize, W::Ink});
            Engine::Button& close = W::PillButton(root, "CloseBtn", {440.0f, 140.0f}, {-260.0f, -260.0f},
                                                  W::Dismiss, "关闭 Close");
            W::PillButton(root, "OkBtn", {440.0f, 140.0f}, {260.0f, -260.0f}, W::Confirm, "确定 OK");
            root.AddComponent<OrventFramework::DialogShowHideScaleAnim>();
            root.AddComponent<SampleDialog>().SetCloseButton(&close);
        });
}

// Wires the console's buttons and keeps its status line.
class DevConsole final : public Engine::Component {
  public:
    using Action = std::function<void(DevConsole&)>;

    explicit DevConsole(Engine::Text& status) : _status(&status) {}

    void Bind(Engine::Button& button, Action action) {
        _clicks.push_back(button.onClick.Subscribe([this, action = std::move(action)] { action(*this); }));
    }

    void Report(const std::string& what) { _status->SetText("上次结果 Last result: " + what); }

    // Reports stay safe when the console has gone before the dialog that reports.
    OrventFramework::DialogCallback Reporter(std::string name) {
        return [self = Engine::RefTo(*this), name = std::move(name)](const std::any& result) {
            if (self) {
                self->Report(name + (OrventFramework::IsResult(result, UIResult::OK) ? " → OK" : " → None"));
            }
        };
    }
    std::function<void()> ReportLater(std::string what) {
        return [self = Engine::RefTo(*this), what = std::move(what)] {
            if (self) {
                self->Report(what);
            }
        };
    }

  private:
    Engine::Text* _status;
    std::vector<Engine::Subscription> _clicks;
};

struct Entry {
    const char* label;
    DevConsole::Action action;
};

std::vector<Entry> Entries() {
    return {
        {"对话框 Dialog",
         [](DevConsole& console) {
             DialogManager::Instance().Create(SampleDialogPath, console.Reporter("Dialog"));
         }},
        {"点外面关闭 Tap outside",
         [](DevConsole& console) {
             DialogManager::Instance().Create(
                 SampleDialogPath, std::string("点对话框外面就能关闭。\nTap outside the panel to close it."),
                 PanelMaskMode::ClickDisappear, console.Reporter("Tap outside"));
         }},
        {"排队两个 Queue two",
         [](DevConsole& console) {
             DialogManager& dialogs = DialogManager::Instance();
             dialogs.Open(SampleDialogPath,
                          std::string("第一个，关闭后出现第二个。\nFirst; the second follows it."),
                          console.Reporter("First"));
             dialogs.Open(SampleDialogPath, std::string("第二个。\nThe second one."),
                          console.Reporter("Second"));
         }},
        {"提示 Toast", [](DevConsole&) { AlertManager::Instance().Show("已保存 Saved", 2.0f); }},
        {"长提示 Long toast",
         [](DevConsole&) {
             AlertManager::Instance().Show(
                 "网络连接不稳定，请稍后再试。The network is unsteady, please try again later.", 3.0f);
         }},
        {"加载中 Loading",
         [](DevConsole&) { AlertManager::Instance().ShowLoading(3.0f, "加载中… Loading"); }},
        {"确定框 OK box",
         [](DevConsole& console) {
             AlertManager::Instance().AlertOK("存档已上传。\nYour archive was uploaded.",
                                              console.ReportLater("OK box → OK"));
         }},
        {"确定/取消 OK / Cancel",
         [](DevConsole& console) {
             AlertManager::Instance().AlertOkAndCancel("观看视频获得奖励？\nWatch a video for a reward?",
                                                       console.ReportLater("OK / Cancel → OK"),
                                                       console.ReportLater("OK / Cancel → Cancel"));
         }},
    };
}

// An element hung `fromTop` below the top edge of the canvas, centred across it.
Engine::GameObject& TopElement(Engine::Transform& canvas, const std::string& name, Engine::Vector2 size,
                               float fromTop) {
    return UIKit::Element(canvas, name, size, {0.0f, -fromTop}, {0.5f, 1.0f});
}

void BuildConsole(Engine::World& world) {
    Engine::GameObject& camera = world.CreateObject("DevConsoleCamera");
    camera.GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    camera.AddComponent<Engine::Camera>().SetClearColor(Backdrop);

    Engine::Transform& canvas = UIKit::RootCanvas(world, "DevConsoleCanvas").GetTransform();
    UIKit::Write(TopElement(canvas, "Title", {1000.0f, 100.0f}, 130.0f), "开发者控制台 Developer console",
                 {.fontSize = 64, .color = W::Ink, .bold = true});
    UIKit::Write(TopElement(canvas, "Hint", {1000.0f, 80.0f}, 215.0f),
                 "点按钮查看每种对话框和提示 · Tap to preview", {38, W::Ink});
    Engine::Text& status = UIKit::Write(TopElement(canvas, "Status", {1000.0f, 80.0f}, 1800.0f),
                                        "上次结果 Last result: —", {38, W::Ink});
    auto& console = canvas.GetGameObject().AddComponent<DevConsole>(status);

    const std::vector<Entry> entries = Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Engine::Color colour = i < 3 ? W::TitleBar : (i < 6 ? W::Confirm : W::Dismiss);
        Engine::GameObject& slot = TopElement(canvas, "Slot" + std::to_string(i), {800.0f, 130.0f},
                                              360.0f + static_cast<float>(i) * 175.0f);
        Engine::Button& button = W::PillButton(slot, "Button" + std::to_string(i), {800.0f, 130.0f},
                                               Engine::Vector2(0.0f), colour, entries[i].label);
        console.Bind(button, entries[i].action);
    }
}

int FreeSceneIndex(const Engine::SceneManager& scenes) {
    int index = 0;
    while (scenes.IsRegistered(index)) {
        ++index;
    }
    return index;
}

}  // namespace

void RegisterDevConsoleScene(Engine::World& world) {
    world.GetResources().RegisterTemplate(SampleDialogPath, BuildSampleDialog);
    world.Scenes().Register(FreeSceneIndex(world.Scenes()), std::string(DevConsoleSceneName), BuildConsole);
}

}  // namespace Varnex
