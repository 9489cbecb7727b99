#pragma once

#include <string>

#include "framework/bootstrap/deployment_settings.h"
#include "framework/bootstrap/settings_class.h"

namespace OrventSDK {

// Where the BI uploader sends and how it signs: the tracking service's base URL (no trailing
// slash), the app's id there and its signing key. Deployment settings of the "PelloreBI" section;
// the key is mixed into every signature and never sent or logged.
struct PelloreBIConfig final : OrventFramework::SettingsClass<PelloreBIConfig> {
    std::string APIURL;
    std::string APPID;
    std::string APPKey;

    void ApplyDeployment(const OrventFramework::DeploymentSettings& settings);
};

}  // namespace OrventSDK
