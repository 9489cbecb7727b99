/*
 * Keeps a badge image in step with the age the platform adapter reports and opens the age dialog
 * when its button is pressed. The image and button are handed in from outside; Start then shows
 * the first state, and the online data event repeats SetData for as long as the widget lives.
 */
#include "sdk/compliance/age_widget.h"

#include "framework/dialogs/dialog_manager.h"
#include "framework/localisation/language_manager.h"
#include "framework/utility/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "sdk/compliance/compliance_paths.h"
#include "sdk/compliance/compliance_ui.h"
#include "sdk/platform/base/ov_sdk_base.h"
#include "services/vocabulary/sdk_event.h"

namespace OrventSDK {

void AgeWidget::SetAgeImage(Engine::Image* image) {
    _ageImage = image != nullptr ? Engine::RefTo(*image) : Engine::Ref<Engine::Image>();
}

void AgeWidget::SetAgeBtn(Engine::Button* button) {
    _ageBtn = button != nullptr ? Engine::RefTo(*button) : Engine::Ref<Engine::Button>();
    // Assigning the new subscription replaces the one held for an earlier button.
    _ageClick = ComplianceUi::OnClick(_ageBtn, [this] { OnAgeBtnClick(); });
}

void AgeWidget::OnAgeBtnClick() {
    OrventFramework::DialogManager::Instance().Create(CompliancePaths::Age(), nullptr);
}

void AgeWidget::Awake() {
    // The event's data is ignored, since SetData asks the adapter for the age.
    _onlineData = SDKEvent::GetOnlineDataSuc.Subscribe([this](const DataStruct::LoginData&) { SetData(); });
}

void AgeWidget::Start() {
    SetData();
}

void AgeWidget::OnDestroy() {
    _onlineData.Cancel();
}

void AgeWidget::SetData() {
    if (!_ageImage) {
        return;
    }
    OVSDKBase* adapter = ComplianceUi::Adapter(GetWorld());
    const int age = adapter != nullptr ? adapter->GetAge() : 0;
    if (age == 0) {
        // Only the image's object is hidden, so a widget on another object stays active and can
        // still react to the event.
        _ageImage->GetGameObject().SetActive(false);
        return;
    }
    Engine::SpriteRef sprite =
        OrventFramework::LanguageManager::Instance().GetSprite(SpritePrefix + std::to_string(age), true);
    // An age with no picture is logged, and the badge keeps its present sprite and visibility.
    if (sprite == nullptr) {
        OrventFramework::Utility::Debug::LogSDK("AgeWidget.SetData.fail: sp == null age = " +
                                                std::to_string(age));
        return;
    }
    _ageImage->SetSprite(std::move(sprite));
    // A badge hidden while the age was unknown shows again once a configuration names one.
    _ageImage->GetGameObject().SetActive(true);
}

}  // namespace OrventSDK
