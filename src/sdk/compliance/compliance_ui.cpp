/*
 * Gives the compliance dialogs stateless helpers for wiring buttons, sizing scroll text, reaching
 * the adapter and masking personal data. A missing button, scroll view, text or SDK object ends in
 * an empty subscription, an early return or null, so the dialogs can pass on whatever their
 * lookups found.
 */
#include "sdk/compliance/compliance_ui.h"

#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/scroll_rect.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/world.h"
#include "sdk/facade/ov_sdk_manager.h"
#include "sdk/platform/base/ov_sdk_base.h"

namespace OrventSDK {

Engine::Subscription ComplianceUi::OnClick(const Engine::Ref<Engine::Button>& button,
                                           std::function<void()> action) {
    return button ? button->onClick.Subscribe(std::move(action)) : Engine::Subscription();
}

void ComplianceUi::FitContentToText(Engine::ScrollRect* scrollRect, Engine::Text* text) {
    Engine::RectTransform* content = scrollRect != nullptr ? scrollRect->Content() : nullptr;
    if (content == nullptr || text == nullptr) {
        return;
    }
    Engine::RectTransform& textRect = *text->GetGameObject().GetRectTransform();
    const float height = text->PreferredHeight();
    // The text and its content share one measured height: 500 gives a text of 500 and a content of
    // 520.
    textRect.SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, height);
    content->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, height + TextBottomMargin);
}

OVSDKBase* ComplianceUi::Adapter(const Engine::World& world) {
    Engine::GameObject* object = world.Find(OVSDKManager::SDKObjectName);
    return object != nullptr ? object->GetComponent<OVSDKBase>() : nullptr;
}

std::string ComplianceUi::Redact(std::string text, std::initializer_list<std::string_view> secrets) {
    static constexpr std::string_view Mask = "***";
    for (const std::string_view secret : secrets) {
        // An empty string matches at every position, so without this skip the loop below would
        // insert masks without end.
        if (secret.empty()) {
            continue;
        }
        // The search resumes behind the mask just written, so a secret that is part of the mask
        // still terminates: "*" in "a*b" gives "a***b", and the next search starts at index 4.
        for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at + Mask.size())) {
            text.replace(at, secret.size(), Mask);
        }
    }
    return text;
}

}  // namespace OrventSDK
