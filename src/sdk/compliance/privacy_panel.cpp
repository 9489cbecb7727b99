/*
 * Runs the consent dialog, whose four buttons are wired in Awake. The two link buttons create
 * further dialogs and leave this one open with no answer given. The other two hand the dialog to
 * PrivacyConsent, which sets the result and closes it.
 */
#include "sdk/compliance/privacy_panel.h"

#include "framework/dialogs/dialog_manager.h"
#include "platform/engine/ui/button.h"
#include "sdk/compliance/compliance_paths.h"
#include "sdk/compliance/compliance_ui.h"
#include "sdk/compliance/privacy_consent.h"

namespace OrventSDK {

void PrivacyPanel::OnPrivacyBtnClick() {
    OrventFramework::DialogManager::Instance().Create(CompliancePaths::PrivacyDetail(), nullptr);
}

void PrivacyPanel::OnTermsBtnClick() {
    OrventFramework::DialogManager::Instance().Create(CompliancePaths::TermsDetail(), nullptr);
}

void PrivacyPanel::OnCancelBtnClick() {
    // The returned flag is not needed, since no step follows the closing here; quitting belongs to
    // PrivacyConfirmPPanel.
    PrivacyConsent::Decline(*this);
}

void PrivacyPanel::OnOkBtnClick() {
    PrivacyConsent::Accept(*this);
}

void PrivacyPanel::Awake() {
    // A child that is not found leaves an empty reference, for which OnClick returns an empty
    // subscription, so the remaining buttons still work.
    _privacyBtn = ComplianceUi::Find<Engine::Button>(*this, "PrivacyBtn");
    _termsBtn = ComplianceUi::Find<Engine::Button>(*this, "TermsBtn");
    _cancelBtn = ComplianceUi::Find<Engine::Button>(*this, "CancelBtn");
    _okBtn = ComplianceUi::Find<Engine::Button>(*this, "OKBtn");
    _privacyClick = ComplianceUi::OnClick(_privacyBtn, [this] { OnPrivacyBtnClick(); });
    _termsClick = ComplianceUi::OnClick(_termsBtn, [this] { OnTermsBtnClick(); });
    _cancelClick = ComplianceUi::OnClick(_cancelBtn, [this] { OnCancelBtnClick(); });
    _okClick = ComplianceUi::OnClick(_okBtn, [this] { OnOkBtnClick(); });
}

}  // namespace OrventSDK
