/*
 * Downloads a policy text and shows it in a scroll view. Init starts the default address through
 * SetData, whose success callback ShowText checks and places the text, then schedules the fitting.
 * Download and fitting delay share the one handle _coroutine, so stopping it cancels whichever is
 * pending.
 */
#include "sdk/compliance/privacy_detail_p_panel.h"

#include "framework/bootstrap/coroutine_manager.h"
#include "framework/utility/debug.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/utf8.h"
#include "sdk/compliance/compliance_paths.h"
#include "sdk/compliance/compliance_ui.h"
#include "services/web_client/http_manager.h"

namespace OrventSDK {

void PrivacyDetailPPanel::Init(const std::any& param) {
    Dialog::Init(param);
    SetData(CompliancePaths::PrivacyPolicyUrl());
}

void PrivacyDetailPPanel::SetData(const std::string& url) {
    // Ends an earlier download or a pending fit first, so an older answer cannot arrive later and
    // overwrite the newer document.
    _coroutine.Stop();
    _coroutine = OrventFramework::HttpManager::Instance().Get(
        url, [this](const std::string& text) { ShowText(text); }, nullptr);
}

void PrivacyDetailPPanel::LoadCustom(const std::string& url) {
    SetData(url);
}

void PrivacyDetailPPanel::OnOkBtnClick() {
    Close(true);
}

void PrivacyDetailPPanel::Awake() {
    _okBtn = ComplianceUi::Find<Engine::Button>(*this, "OKBtn");
    _contentText = ComplianceUi::Find<Engine::Text>(*this, ComplianceUi::ContentTextPath);
    _scrollRect = ComplianceUi::Find<Engine::ScrollRect>(*this, ComplianceUi::ScrollViewPath);
    _okClick = ComplianceUi::OnClick(_okBtn, [this] { OnOkBtnClick(); });
}

void PrivacyDetailPPanel::OnDestroy() {
    // Both the download callback and the fitting delay capture this, so neither may run once the
    // dialog is gone.
    _coroutine.Stop();
}

void PrivacyDetailPPanel::ShowText(const std::string& text) {
    // Text that is not UTF-8 would draw as replacement marks; an empty page says as much.
    if (Engine::Utf8::Sanitize(text, false) != text) {
        OrventFramework::Utility::Debug::LogSDK("PrivacyDetailPPanel.SetData.error text is not UTF-8");
        return;
    }
    if (_contentText) {
        _contentText->SetText(text);
    }
    // The handle is free to reuse here because the download has already delivered its text.
    _coroutine = OrventFramework::CoroutineManager::Instance().Delay(ComplianceUi::FitDelaySeconds, [this] {
        ComplianceUi::FitContentToText(_scrollRect.Get(), _contentText.Get());
    });
}

}  // namespace OrventSDK
