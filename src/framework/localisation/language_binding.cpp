/*
 * Ties a widget to the current language: Start subscribes before applying the key, and OnDestroy
 * cancels the subscription because its handler captures this object.
 */
#include "framework/localisation/language_binding.h"

#include "framework/localisation/language_manager.h"
#include "framework/utility/debug.h"
#include "platform/engine/game_object.h"

namespace OrventFramework {

void LanguageBinding::Start() {
    _languageChanged =
        LanguageManager::Instance().ChangeLanguageAction.Subscribe([this] { OnChangeLanguage(); });
    SetData();
}

void LanguageBinding::OnDestroy() {
    _languageChanged.Cancel();
}

void LanguageBinding::ShowText(Engine::Ref<Engine::Text>& text, const char* missingWidgetLine) const {
    if (!text) {
        // Looked up only while the reference is empty; the result is stored in the caller's
        // reference for later calls.
        if (auto* found = GetGameObject().GetComponent<Engine::Text>()) {
            text = Engine::RefTo(*found);
        }
    }
    if (!text) {
        Utility::Debug::LogSDK(missingWidgetLine);
        return;
    }
    text->SetText(LanguageManager::Instance().GetText(_key));
}

}  // namespace OrventFramework
