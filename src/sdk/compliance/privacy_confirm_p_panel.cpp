/*
 * Turns the two buttons of the confirmation dialog into answers through PrivacyConsent, and
 * follows a decline by asking the platform adapter to quit. Awake finds and wires both buttons.
 */
#include "sdk/compliance/privacy_confirm_p_panel.h"

#include "framework/utility/debug.h"
#include "platform/engine/ui/button.h"
#include "sdk/compliance/compliance_ui.h"
#include "sdk/compliance/privacy_consent.h"
#include "sdk/platform/base/ov_sdk_base.h"

namespace OrventSDK {

void PrivacyConfirmPPanel::OnCancelBtnClick() {
    // False means the dialog is already closing, so a Cancel press that lands after OK must not
    // quit the game.
    if (!PrivacyConsent::Decline(*this)) {
        return;
    }
    if (OVSDKBase* adapter = ComplianceUi::Adapter(GetWorld())) {
        adapter->QuitGame();
        return;
    }
    OrventFramework::Utility::Debug::LogSDK("PrivacyConfirmPPanel.OnCancelBtnClick.QuitGame: no SDK adapter");
}

void PrivacyConfirmPPanel::OnOkBtnClick() {
    PrivacyConsent::Accept(*this);
}

void PrivacyConfirmPPanel::Awake() {
    _cancelBtn = ComplianceUi::Find<Engine::Button>(*this, "CancelBtn");
    _okBtn = ComplianceUi::Find<Engine::Button>(*this, "OKBtn");
    _cancelClick = ComplianceUi::OnClick(_cancelBtn, [this] { OnCancelBtnClick(); });
    _okClick = ComplianceUi::OnClick(_okBtn, [this] { OnOkBtnClick(); });
}

}  // namespace OrventSDK
