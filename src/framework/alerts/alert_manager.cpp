/*
 * Puts toasts, one shared loading panel and message boxes on a canvas of its own, kept as a
 * service of the world. Toasts and the panel are instantiated from templates straight onto that
 * canvas, while message boxes are created through DialogManager with the canvas as their parent
 * and report back through a result callback. The loading panel is kept between calls and hidden by
 * a timer on CoroutineManager. Toasts and boxes without a canvas give null and a logged error.
 */
#include "framework/alerts/alert_manager.h"

#include <stdexcept>
#include <utility>

#include "framework/alerts/alert.h"
#include "framework/alerts/alert_loading.h"
#include "framework/alerts/alert_ok.h"
#include "framework/alerts/alert_templates.h"
#include "framework/bootstrap/coroutine_manager.h"
#include "framework/bootstrap/framework_config.h"
#include "framework/dialogs/dialog_manager.h"
#include "framework/dialogs/framework_canvas.h"
#include "framework/localisation/language_manager.h"
#include "framework/utility/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/ui/canvas.h"

namespace OrventFramework {
namespace {

// Where the alert canvas stands, in front of the dialogs' plane.
constexpr Engine::Vector3 CanvasPosition{0.0f, 0.0f, 90.0f};

}  // namespace

AlertManager& AlertManager::Instance() {
    return Engine::World::Current().Service<AlertManager>();
}

AlertManager::AlertManager(Engine::World& world) : _world(&world) {
    Utility::Debug::LogFM("AlertManager init");
    AlertTemplates::Register(world.GetResources());
    const FrameworkConfig& config = FrameworkConfig::Get();
    Engine::Canvas& canvas =
        FrameworkCanvas::Create(world, "AlertCanvas", config.AlertSortingOrder, config.AlertPlaneDistance);
    canvas.GetTransform().SetLocalPosition(CanvasPosition);
    _alertCanvas = Engine::RefTo(canvas);
    // The canvas is looked up when a scene is activated, so one set later through SetAlertCanvas
    // is the one pointed at the camera.
    _sceneLoaded = world.Scenes().OnSceneActivated([this](int /*index*/) {
        if (_alertCanvas) {
            FrameworkCanvas::PointAtCamera(*_alertCanvas);
        }
    });
}

// Null empties the reference, after which toasts and new message boxes are refused until another
// canvas is set.
void AlertManager::SetAlertCanvas(Engine::Canvas* canvas) {
    _alertCanvas = canvas != nullptr ? Engine::RefTo(*canvas) : Engine::Ref<Engine::Canvas>();
}

void AlertManager::SetCamera(Engine::Camera* camera) {
    if (_alertCanvas) {
        _alertCanvas->SetWorldCamera(camera);
    }
}

Alert* AlertManager::Show(std::string_view _str, float _time) {
    if (!_alertCanvas) {
        Engine::Log::Error("AlertManager.Show: there is no alert canvas");
        return nullptr;
    }
    Engine::GameObject* object =
        _world->GetResources().Instantiate(AlertTemplates::AlertPath, &_alertCanvas->GetTransform());
    Alert* alert = object != nullptr ? object->GetComponent<Alert>() : nullptr;
    if (alert == nullptr) {
        Engine::Log::Error(std::string("AlertManager.Show: no toast from ") + AlertTemplates::AlertPath);
        return nullptr;
    }
    alert->Show(_str, _time);
    return alert;
}

Alert* AlertManager::ShowLan(std::string_view _lanKey, float _time) {
    return Show(LanguageManager::Instance().GetText(_lanKey), _time);
}

AlertLoading* AlertManager::ShowLoading(float timeut, std::string_view msg) {
    CoroutineManager& runner = CoroutineManager::Instance();
    // The earlier call's timer has to go first, or it would hide the panel too soon: a 10 second
    // call followed at 8 seconds by another would vanish after 2.
    runner.Stop(_loadingCoroutine);
    // The panel is made on first use and shown again afterwards. With neither a panel nor a canvas
    // the call ends below with null, unlogged.
    if (!_loadingPanel && _alertCanvas) {
        const std::string& path = FrameworkConfig::Get().FMLoadingPanelPath;
        Engine::GameObject* object = _world->GetResources().Instantiate(path, &_alertCanvas->GetTransform());
        if (AlertLoading* panel = object != nullptr ? object->GetComponent<AlertLoading>() : nullptr) {
            _loadingPanel = Engine::RefTo(*panel);
        } else {
            Engine::Log::Error("AlertManager.ShowLoading: no loading panel from " + path);
            return nullptr;
        }
    }
    if (!_loadingPanel) {
        return nullptr;
    }
    _loadingPanel->Show(msg);
    _loadingCoroutine = runner.Delay(timeut, [this] { HideLoading(); });
    return _loadingPanel.Get();
}

void AlertManager::HideLoading() {
    // Stopping the timer keeps it from hiding a panel that is shown again later.
    CoroutineManager::Instance().Stop(_loadingCoroutine);
    if (_loadingPanel) {
        _loadingPanel->Hide();
    }
}

OrventFramework::AlertOK* AlertManager::AlertOK(std::string_view message, std::function<void()> okBtnClick) {
    // A box closed with a result other than OK runs nothing.
    OrventFramework::AlertOK* box = CreateMessageBox([ok = std::move(okBtnClick)](const std::any& result) {
        if (IsResult(result, UIResult::OK) && ok) {
            ok();
        }
    });
    if (box != nullptr) {
        box->ShowAlertOK(message);
    }
    return box;
}

OrventFramework::AlertOK* AlertManager::AlertOkAndCancel(std::string_view message,
                                                         std::function<void()> okBtnClick,
                                                         std::function<void()> cancelBtnClick) {
    OrventFramework::AlertOK* box = CreateMessageBox(
        [ok = std::move(okBtnClick), cancel = std::move(cancelBtnClick)](const std::any& result) {
            // Whatever is not OK counts as cancel, and an empty handler is passed over.
            const auto& chosen = IsResult(result, UIResult::OK) ? ok : cancel;
            if (chosen) {
                chosen();
            }
        });
    if (box != nullptr) {
        box->ShowAlertAndCancel(message);
    }
    return box;
}

// A configured path wins. Otherwise the reference resolution decides: 1920 by 1080 takes the
// landscape template, 1080 by 1920 the portrait one, and a square one is portrait too, as the
// comparison is strict.
std::string AlertManager::AlertOKPath() {
    const FrameworkConfig& config = FrameworkConfig::Get();
    if (!config.FMAlertOKPath.empty()) {
        return config.FMAlertOKPath;
    }
    const bool landscape = config.ReferenceResolution.x > config.ReferenceResolution.y;
    return landscape ? AlertTemplates::LandscapeAlertOKPath : AlertTemplates::PortraitAlertOKPath;
}

// Gives null for a missing canvas, a failed creation or a template of another type, so callers
// check before showing the message.
OrventFramework::AlertOK* AlertManager::CreateMessageBox(DialogCallback onClose) {
    if (!_alertCanvas) {
        Engine::Log::Error("AlertManager.AlertOK: there is no alert canvas");
        return nullptr;
    }
    const std::string path = AlertOKPath();
    Dialog* dialog = nullptr;
    try {
        dialog = DialogManager::Instance().Create(path, std::any(), _alertCanvas->GetTransform(),
                                                  std::move(onClose));
    } catch (const std::runtime_error& error) {
        // A misconfigured template path must not take the caller (often the SDK) down with it.
        Engine::Log::Error(std::string("AlertManager.AlertOK: ") + error.what());
        return nullptr;
    }
    if (dialog == nullptr) {
        return nullptr;
    }
    auto* box = dynamic_cast<OrventFramework::AlertOK*>(dialog);
    if (box == nullptr) {
        Engine::Log::Error("AlertManager.AlertOK: the template " + path + " is not a message box");
        // The callback is removed before closing, so the caller's OK and cancel handlers do not
        // hear of a box they never got.
        dialog->InitCallback(nullptr);
        dialog->Close(false);
    }
    return box;
}

}  // namespace OrventFramework
