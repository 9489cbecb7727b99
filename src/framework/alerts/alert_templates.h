#pragma once

namespace Engine {
class Resources;
}

namespace OrventFramework {

// The alert service's built-in templates: the toast, the loading indicator and the landscape and
// portrait message boxes, laid out for the framework's reference resolution.
class AlertTemplates final {
  public:
    AlertTemplates() = delete;

    static constexpr const char* AlertPath = "Prefabs/CW_Alert";
    static constexpr const char* LoadingPanelPath = "Prefabs/CW_LoadingPanel";
    static constexpr const char* LandscapeAlertOKPath = "Prefabs/CW_LSAlertOK";
    static constexpr const char* PortraitAlertOKPath = "Prefabs/CW_PAlertOK";

    // Registers the templates a game has not registered itself, so a game's own version wins.
    static void Register(Engine::Resources& resources);
};

}  // namespace OrventFramework
