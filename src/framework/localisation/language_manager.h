#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/localisation/system_language.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/sprite.h"
#include "platform/engine/world.h"

namespace OrventFramework {

// Texts and pictures by key in the player's language: Simplified Chinese for any Chinese, English
// for everything else. The SDK's table and the game's table of that language are merged into one
// lookup; a table that is missing or unreadable leaves the other's texts in place.
class LanguageManager final : public Engine::WorldService {
  public:
    static constexpr const char* SDKTextPath = "SDKLanguage/";
    static constexpr const char* SDKSpritePath = "SDKTextures/Language/";

    static LanguageManager& Instance();
    explicit LanguageManager(Engine::World& world);

    // The language a new manager starts in: the one chosen on the command line, else the desktop's.
    // Empty goes back to the desktop's.
    static void SetDeviceLanguage(std::optional<SystemLanguage> language);
    static SystemLanguage DeviceLanguage();

    // Raised after every change of language, so bound widgets refresh.
    Engine::MulticastEvent<> ChangeLanguageAction;

    SystemLanguage CurLanguage() const { return _curLanguage; }
    // Reloads both tables for the language this maps to.
    void SetLanguage(SystemLanguage language);
    // The key itself when there is no text for it, so a widget shows something to report.
    std::string GetText(std::string_view key) const;
    // A copy of the localised sprite, from the SDK's pictures or the game's; null when there is none.
    Engine::SpriteRef GetSprite(std::string_view key, bool sdk) const;

    void LoadSDKLanguageText();
    void LoadGameLanguageText();
    void LoadLanguageText(std::string_view path);

  private:
    static inline std::optional<SystemLanguage> s_deviceLanguage;

    Engine::World* _world;
    SystemLanguage _curLanguage = SystemLanguage::English;
    std::unordered_map<std::string, std::string> _languagesText;
};

}  // namespace OrventFramework
