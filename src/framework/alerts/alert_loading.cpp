/*
 * Shows and hides the indicator by switching its object's activity; Awake finds the optional text
 * child that Show fills.
 */
#include "framework/alerts/alert_loading.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/text.h"

namespace OrventFramework {

void AlertLoading::Show(std::string_view msg) {
    GetGameObject().SetActive(true);
    GetTransform().SetAsLastSibling();
    // A panel without the text child still shows, only without a message.
    if (!_loadingText) {
        return;
    }
    _loadingText->GetGameObject().SetActive(!msg.empty());
    _loadingText->SetText(std::string(msg));
}

void AlertLoading::Hide() {
    GetGameObject().SetActive(false);
}

void AlertLoading::Awake() {
    if (auto* text = GetCompoentWithPath<Engine::Text>("LoadingText")) {
        _loadingText = Engine::RefTo(*text);
    }
}

}  // namespace OrventFramework
