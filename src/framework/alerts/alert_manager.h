#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/dialogs/dialog_types.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/world.h"

namespace Engine {
class Camera;
class Canvas;
}  // namespace Engine

namespace OrventFramework {

class Alert;
class AlertLoading;
class AlertOK;

// Short-lived interface on a persistent canvas above the dialogs: toasts, one loading indicator
// with a time limit, and OK or OK/Cancel message boxes (dialogs of the dialog manager, one open at
// a time). A template that cannot be made gives one error line and no alert.
class AlertManager final : public Engine::WorldService {
  public:
    static AlertManager& Instance();
    explicit AlertManager(Engine::World& world);

    Engine::Canvas* AlertCanvas() const { return _alertCanvas.Get(); }
    void SetAlertCanvas(Engine::Canvas* canvas);
    void SetCamera(Engine::Camera* camera);

    // A new toast with `_str` for `_time` seconds.
    Alert* Show(std::string_view _str, float _time);
    // A toast with the text of a language key; a key without text shows the key.
    Alert* ShowLan(std::string_view _lanKey, float _time);

    // Shows the indicator (without text for an empty `msg`) and hides it after `timeut` seconds,
    // replacing any earlier limit.
    AlertLoading* ShowLoading(float timeut, std::string_view msg = {});
    void HideLoading();

    // `okBtnClick` runs only when the box is closed with OK.
    OrventFramework::AlertOK* AlertOK(std::string_view message, std::function<void()> okBtnClick);
    // Exactly one of the two runs when the box closes: OK's on OK, Cancel's otherwise.
    OrventFramework::AlertOK* AlertOkAndCancel(std::string_view message, std::function<void()> okBtnClick,
                                               std::function<void()> cancelBtnClick);

    // The message box template in use: the configured one, else the built-in box for the
    // reference resolution's orientation.
    static std::string AlertOKPath();

  private:
    OrventFramework::AlertOK* CreateMessageBox(DialogCallback onClose);

    Engine::World* _world;
    Engine::Ref<Engine::Canvas> _alertCanvas;
    Engine::Ref<AlertLoading> _loadingPanel;
    Engine::RoutineHandle _loadingCoroutine;
    Engine::Subscription _sceneLoaded;
};

}  // namespace OrventFramework
