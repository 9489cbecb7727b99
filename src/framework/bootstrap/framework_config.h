#pragma once

#include <string>

#include "framework/bootstrap/settings_class.h"
#include "platform/engine/math.h"

namespace OrventFramework {

// How the framework's canvases are drawn: over the screen, or in front of a camera.
enum class FrameworkRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

// The framework's settings. BaseUrl, DataUrl and ConfigKey are deployment settings from the
// "FrameworkConfig" section of the settings file.
struct FrameworkConfig final : SettingsClass<FrameworkConfig> {
    std::string Version = "1.0.7";
    int HttpTimeout = 5;
    std::string BaseUrl;
    std::string DataUrl;
    Engine::Vector2 ReferenceResolution{1920.0f, 1080.0f};
    int DialogSortingOrder = 99;
    int DialogPlaneDistance = 100;
    int AlertSortingOrder = 999;
    int AlertPlaneDistance = 100;
    int FMCameraDepth = 10;
    std::string FMLoadingPanelPath = "Prefabs/CW_LoadingPanel";
    std::string FMAlertOKPath;
    std::string GameLanguageImagePath = "Textures/Language/";
    std::string GameLanguageTextPath = "Language/";
    bool UseFMCamera = false;
    FrameworkRenderMode RenderMode = FrameworkRenderMode::ScreenSpaceOverlay;
    int ConfigKey = 0;

    void ApplyDeployment(const DeploymentSettings& settings);
};

}  // namespace OrventFramework
