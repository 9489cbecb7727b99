/*
 * Keeps one key-to-text map for the current language and answers text lookups from it, while
 * pictures are requested by path on each call. A change of language empties the map, maps the
 * requested language onto a supported one, loads the SDK's table and then the game's, and raises
 * the event last. Listeners that read texts from the event therefore find the new tables already
 * loaded.
 */
#include "framework/localisation/language_manager.h"

#include <memory>

#include "framework/bootstrap/framework_config.h"
#include "framework/localisation/language_table.h"
#include "framework/utility/debug.h"
#include "platform/engine/process_state.h"
#include "platform/engine/resources.h"

namespace OrventFramework {
namespace {

SystemLanguage Supported(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional:
            return SystemLanguage::ChineseSimplified;
        default:
            // Unknown lands here too, so a desktop without a recognised locale gets English.
            return SystemLanguage::English;
    }
}

// The command line chooses the device language once per process; each test starts from the desktop's.
const Engine::ProcessState::Registration kDeviceLanguage("device language", [] {
    LanguageManager::SetDeviceLanguage(std::nullopt);
});

}  // namespace

LanguageManager& LanguageManager::Instance() {
    return Engine::World::Current().Service<LanguageManager>();
}

LanguageManager::LanguageManager(Engine::World& world) : _world(&world) {
    // Goes through the full change of language, so both tables are loaded before anyone can ask
    // for a text.
    SetLanguage(DeviceLanguage());
}

void LanguageManager::SetDeviceLanguage(std::optional<SystemLanguage> language) {
    // Only stores the choice; a manager that already exists keeps its language until SetLanguage
    // is called.
    s_deviceLanguage = language;
}

SystemLanguage LanguageManager::DeviceLanguage() {
    return s_deviceLanguage.value_or(DesktopSystemLanguage());
}

void LanguageManager::SetLanguage(SystemLanguage language) {
    // Loading never overwrites a key, so without this the previous language's texts would stay.
    _languagesText.clear();
    _curLanguage = Supported(language);
    // The SDK's table must come first, because the first text loaded for a key wins.
    LoadSDKLanguageText();
    LoadGameLanguageText();
    ChangeLanguageAction.Raise();
}

std::string LanguageManager::GetText(std::string_view key) const {
    if (const auto found = _languagesText.find(std::string(key)); found != _languagesText.end()) {
        return found->second;
    }
    Utility::Debug::LogSDK("LanguageManager.GetText.error not exit key " + std::string(key));
    return std::string(key);
}

Engine::SpriteRef LanguageManager::GetSprite(std::string_view key, bool sdk) const {
    const std::string language(SystemLanguageName(_curLanguage));
    // With sdk set, key "ok" in English gives "SDKTextures/Language/English/ok".
    const std::string path =
        sdk ? SDKSpritePath + language + "/" + std::string(key)
            : FrameworkConfig::Get().GameLanguageImagePath + language + "/" + std::string(key);
    const Engine::SpriteRef sprite = _world->GetResources().LoadSprite(path);
    if (sprite == nullptr) {
        Utility::Debug::LogSDK("LanguageManager.GetSprite.error path = " + path);
        return nullptr;
    }
    // A copy, so a caller that renames or resizes its sprite leaves the cached one alone.
    return std::make_shared<const Engine::Sprite>(*sprite);
}

void LanguageManager::LoadSDKLanguageText() {
    LoadLanguageText(SDKTextPath + std::string(SystemLanguageName(_curLanguage)));
}

void LanguageManager::LoadGameLanguageText() {
    LoadLanguageText(FrameworkConfig::Get().GameLanguageTextPath +
                     std::string(SystemLanguageName(_curLanguage)));
}

void LanguageManager::LoadLanguageText(std::string_view path) {
    const std::optional<std::string> text = _world->GetResources().LoadText(path);
    // A missing file and an unreadable table both end up empty here and share one error path.
    const std::optional<LanguageEntries> entries = text ? ParseLanguageTable(*text) : std::nullopt;
    if (!entries) {
        Utility::Debug::LogSDK("LanguageManager.LoadLanguageText.error path = " + std::string(path));
        return;
    }
    for (const auto& [key, value] : *entries) {
        // The tables are written never to share a key; should one slip in, the first table's text
        // stays, so the SDK's own dialogs keep their wording.
        if (!_languagesText.emplace(key, value).second) {
            Utility::Debug::LogSDK("LanguageManager.LoadLanguageText.error repeated key " + key);
        }
    }
}

}  // namespace OrventFramework
