/*
 * Collects a name and an ID number, posts them for verification and reports the outcome. A confirm
 * press checks both inputs locally, then AuthenticationRequest sends them, and either OnAnswer or
 * OnTransportFailure takes the reply. Only a verified answer stores the flag and closes the
 * dialog; other outcomes show a toast and leave the form open for another try. Server and
 * transport texts pass through Redact before they are logged or shown, since they may echo what
 * was typed.
 */
#include "sdk/compliance/real_name_panel.h"

#include "framework/alerts/alert_manager.h"
#include "framework/utility/debug.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text_input.h"
#include "platform/engine/ui/utf8.h"
#include "sdk/compliance/authentication_answer.h"
#include "sdk/compliance/compliance_paths.h"
#include "sdk/compliance/compliance_ui.h"
#include "sdk/platform/base/ov_sdk_base.h"
#include "services/storage_archive/storager_manager.h"
#include "services/web_client/http_manager.h"

namespace OrventSDK {
namespace {

using OrventFramework::AlertManager;
using OrventFramework::Utility::Debug;

// After a transport failure this limit is what ends the loading indicator, because only OnAnswer
// hides it.
constexpr float LoadingLimitSeconds = 5.0f;
constexpr const char* ErrorLine = "RealNamePanel.AuthenticationRequest.error ";
constexpr const char* UnknownErrorKey = "sdk_unknown_error";

// Checks the length alone, not digits or a checksum. It counts characters rather than bytes, so 18
// characters pass even when some take several bytes, while 16 or 17 fail.
bool HasIdCardLength(const std::string& id) {
    const std::size_t length = Engine::Utf8::CountCharacters(id);
    return length == 15 || length == 18;
}

}  // namespace

void RealNamePanel::OnConfirmBtnClick() {
    // A missing input reads as an empty string and so ends in the same message as a blank field.
    // The name is checked first, so with both fields wrong only the name message appears.
    const std::string name = _nameInput ? _nameInput->GetText() : std::string();
    const std::string id = _idCardInput ? _idCardInput->GetText() : std::string();
    if (name.empty()) {
        Debug::LogSDK("RealNamePanel.OnConfirmBtnClick.name is null");
        AlertManager::Instance().ShowLan("sdk_name_cant_null", ComplianceUi::ToastSeconds);
        return;
    }
    if (!HasIdCardLength(id)) {
        Debug::LogSDK("RealNamePanel.OnConfirmBtnClick.id is invalid");
        AlertManager::Instance().ShowLan("sdk_idcard_cant_null", ComplianceUi::ToastSeconds);
        return;
    }
    AuthenticationRequest(name, id);
}

void RealNamePanel::AuthenticationRequest(const std::string& name, const std::string& id) {
    AlertManager::Instance().ShowLoading(LoadingLimitSeconds);
    OVSDKBase* adapter = ComplianceUi::Adapter(GetWorld());
    OrventFramework::StringDictionary body;
    body["idNum"] = id;
    body["realName"] = name;
    // Without an adapter the request is still sent, with an empty uuid and the headers left unset.
    body["uuid"] = adapter != nullptr ? adapter->GetUUID() : std::string();
    OrventFramework::OptionalHeaders headers;
    if (adapter != nullptr) {
        headers = adapter->GetHttpHeader();
    }
    // The confirm button stays active during a request, so a second press can get here; the
    // earlier request is stopped before its handle is replaced.
    _request.Stop();
    _request = OrventFramework::HttpManager::Instance().PostPersonal(
        CompliancePaths::AuthenticationPath, body,
        [this, name, id](const std::string& answer) { OnAnswer(answer, name, id); },
        [this, name, id](const std::string& error) { OnTransportFailure(error, name, id); },
        std::move(headers));
}

void RealNamePanel::AuthenticationSuc() {
    // The flag is stored before the dialog closes, so whoever reacts to the closing can already
    // read it.
    StoragerManager::Instance().SetInt(StoragerManager::ov_isVerified, 1);
    AlertManager::Instance().ShowLan("sdk_auth_suc", ComplianceUi::ToastSeconds);
    Close(true);
}

void RealNamePanel::Awake() {
    _nameInput = ComplianceUi::Find<Engine::TextInput>(*this, "NameInput");
    _idCardInput = ComplianceUi::Find<Engine::TextInput>(*this, "IDCardInput");
    _cofirmBtn = ComplianceUi::Find<Engine::Button>(*this, "ConfirmBtn");
    _confirmClick = ComplianceUi::OnClick(_cofirmBtn, [this] { OnConfirmBtnClick(); });
}

void RealNamePanel::OnDestroy() {
    // The request callbacks capture this and must not run after the dialog is destroyed.
    _request.Stop();
}

void RealNamePanel::OnAnswer(const std::string& answer, const std::string& name, const std::string& id) {
    AlertManager& alerts = AlertManager::Instance();
    // Hidden before the answer is examined, so each of the outcomes below clears the indicator.
    alerts.HideLoading();
    const AuthenticationAnswer parsed = AuthenticationAnswer::Parse(answer);
    if (parsed.kind == AuthenticationAnswer::Kind::Unreadable) {
        // Logs a fixed phrase, leaving the unreadable answer itself out of the log.
        Debug::LogSDK(std::string(ErrorLine) + "the answer is not a JSON object");
        alerts.ShowLan(UnknownErrorKey, ComplianceUi::ToastSeconds);
        return;
    }
    if (parsed.kind == AuthenticationAnswer::Kind::Verified) {
        AuthenticationSuc();
        return;
    }
    // From here the answer was readable but not verified, so the whole of it is logged with name
    // and id masked.
    Debug::LogSDK(ErrorLine + ComplianceUi::Redact(answer, {name, id}));
    if (parsed.message.empty()) {
        alerts.ShowLan(UnknownErrorKey, ComplianceUi::ToastSeconds);
        return;
    }
    // The server's own message is masked too: for the name "Ann", "Ann not found" is shown as "***
    // not found".
    alerts.Show(ComplianceUi::Redact(parsed.message, {name, id}), ComplianceUi::ToastSeconds);
}

// Sends the masked error to the log only; the player sees the generic message instead of transport
// details.
void RealNamePanel::OnTransportFailure(const std::string& error, const std::string& name,
                                       const std::string& id) {
    // The loading indicator is left to its time limit, so the player is not invited to retry at once.
    Debug::LogSDK(ErrorLine + ComplianceUi::Redact(error, {name, id}));
    AlertManager::Instance().ShowLan(UnknownErrorKey, ComplianceUi::ToastSeconds);
}

}  // namespace OrventSDK
