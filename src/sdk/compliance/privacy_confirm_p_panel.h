#pragma once

#include "framework/dialogs/dialog.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/ref.h"

namespace Engine {
class Button;
}

namespace OrventSDK {

// The second chance after a declined consent: Accept closes with OK, Decline closes with Cancel and
// quits the game at once.
class PrivacyConfirmPPanel final : public OrventFramework::Dialog {
  public:
    void OnCancelBtnClick();
    void OnOkBtnClick();

  protected:
    void Awake() override;

  private:
    Engine::Ref<Engine::Button> _cancelBtn;
    Engine::Ref<Engine::Button> _okBtn;
    Engine::Subscription _cancelClick;
    Engine::Subscription _okClick;
};

}  // namespace OrventSDK
