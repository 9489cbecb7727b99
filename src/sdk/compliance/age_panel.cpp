/*
 * Loads the age notice for the current language, puts the adapter's age into it and shows it in
 * the dialog's scroll view. Awake finds the widgets and subscribes to clicks and language changes,
 * Start fills the text for the first time, and a language change runs the same SetData again.
 * Fitting the scroll content is put off by a short delay, which the panel has to stop before it
 * goes.
 */
#include "sdk/compliance/age_panel.h"

#include <optional>

#include "framework/bootstrap/coroutine_manager.h"
#include "framework/localisation/language_manager.h"
#include "framework/utility/debug.h"
#include "platform/engine/resources.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"
#include "sdk/compliance/compliance_ui.h"
#include "sdk/platform/base/ov_sdk_base.h"

namespace OrventSDK {
namespace {

void ReplaceAll(std::string& text, std::string_view marker, const std::string& value) {
    // The search resumes after the inserted value, so a value that contains the marker is not
    // replaced again. The marker must not be empty.
    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size())) {
        text.replace(at, marker.size(), value);
    }
}

}  // namespace

void AgePanel::SetData() {
    const auto language = OrventFramework::LanguageManager::Instance().CurLanguage();
    const std::string path = NoticePath + std::string(OrventFramework::SystemLanguageName(language));
    std::optional<std::string> notice = GetWorld().GetResources().LoadText(path);
    // Without a notice for this language the text already shown stays as it is.
    if (!notice) {
        OrventFramework::Utility::Debug::LogSDK("AgePanel.SetData.error no notice at " + path);
        return;
    }
    OVSDKBase* adapter = ComplianceUi::Adapter(GetWorld());
    ReplaceAll(*notice, AgeMarker, std::to_string(adapter != nullptr ? adapter->GetAge() : 0));
    if (_contentText) {
        _contentText->SetText(std::move(*notice));
    }
    // A second language change may come before the fit has run; stopping the earlier delay leaves
    // one fit, for the latest text.
    _fitDelay.Stop();
    _fitDelay = OrventFramework::CoroutineManager::Instance().Delay(ComplianceUi::FitDelaySeconds, [this] {
        ComplianceUi::FitContentToText(_scrollRect.Get(), _contentText.Get());
    });
}

void AgePanel::OnCloseBtnClick() {
    Close(true);
}

void AgePanel::Awake() {
    _closeBtn = ComplianceUi::Find<Engine::Button>(*this, "CloseBtn");
    _scrollRect = ComplianceUi::Find<Engine::ScrollRect>(*this, ComplianceUi::ScrollViewPath);
    _contentText = ComplianceUi::Find<Engine::Text>(*this, ComplianceUi::ContentTextPath);
    _closeClick = ComplianceUi::OnClick(_closeBtn, [this] { OnCloseBtnClick(); });
    _languageChanged =
        OrventFramework::LanguageManager::Instance().ChangeLanguageAction.Subscribe([this] { SetData(); });
}

void AgePanel::Start() {
    SetData();
}

void AgePanel::OnDestroy() {
    // The delayed fit captures this panel, so it must not run after the panel is destroyed.
    _fitDelay.Stop();
}

}  // namespace OrventSDK
