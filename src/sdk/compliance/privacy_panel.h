#pragma once

#include "framework/dialogs/dialog.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/ref.h"

namespace Engine {
class Button;
}

namespace OrventSDK {

// The consent dialog: links to the privacy policy and the terms, which open over it, and Decline
// and Accept, which close it with Cancel or OK.
class PrivacyPanel final : public OrventFramework::Dialog {
  public:
    void OnPrivacyBtnClick();
    void OnTermsBtnClick();
    void OnCancelBtnClick();
    void OnOkBtnClick();

  protected:
    void Awake() override;

  private:
    Engine::Ref<Engine::Button> _privacyBtn;
    Engine::Ref<Engine::Button> _termsBtn;
    Engine::Ref<Engine::Button> _cancelBtn;
    Engine::Ref<Engine::Button> _okBtn;
    Engine::Subscription _privacyClick;
    Engine::Subscription _termsClick;
    Engine::Subscription _cancelClick;
    Engine::Subscription _okClick;
};

}  // namespace OrventSDK
