#pragma once

#include "platform/engine/math.h"

namespace Engine {
class GameObject;
class Resources;
}  // namespace Engine

namespace OrventSDK {

class AgeWidget;

// The built-in compliance templates, landscape and portrait, laid out for the framework's
// reference resolution in both languages: consent, its confirmation, the privacy policy, the
// terms, the age-rating notice and the real-name form, plus the age badges. Each template carries
// its dialog component, so opening its path through the dialog manager is all a caller does.
class ComplianceTemplates final {
  public:
    ComplianceTemplates() = delete;

    // Registers the templates a game has not registered itself, so a game's own version wins.
    static void Register(Engine::Resources& resources);

    // An age badge of `size` on a game screen, centred on its parent's centre plus `position`.
    static AgeWidget& AddAgeBadge(Engine::GameObject& parent, Engine::Vector2 position, float size = 120.0f);
};

}  // namespace OrventSDK
