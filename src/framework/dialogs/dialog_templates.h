#pragma once

#include "platform/engine/resources.h"

namespace OrventFramework {

// The dialog manager's built-in template: the mask, a full-screen dimming image that takes taps.
class DialogTemplates final {
  public:
    DialogTemplates() = delete;

    // Registers the templates a game has not registered itself, so a game's own version wins.
    static void Register(Engine::Resources& resources);
    static void RegisterIfMissing(Engine::Resources& resources, const char* path,
                                  Engine::Resources::TemplateBuilder builder);
};

}  // namespace OrventFramework
