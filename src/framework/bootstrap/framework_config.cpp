/*
 * Lists the FrameworkConfig members that deployment settings may fill, each as a key with a member
 * pointer, and hands both tables to the shared ApplyDeployment.
 */
#include "framework/bootstrap/framework_config.h"

#include <array>

namespace OrventFramework {

void FrameworkConfig::ApplyDeployment(const DeploymentSettings& settings) {
    static constexpr std::array texts{
        DeployedText<FrameworkConfig>{"BaseUrl", &FrameworkConfig::BaseUrl},
        DeployedText<FrameworkConfig>{"DataUrl", &FrameworkConfig::DataUrl},
    };
    static constexpr std::array integers{
        DeployedInteger<FrameworkConfig>{"ConfigKey", &FrameworkConfig::ConfigKey},
    };
    // The namespace qualifier is required, because the plain name would find this member function
    // and hide the shared one.
    OrventFramework::ApplyDeployment(*this, settings, "FrameworkConfig", texts, integers);
}

}  // namespace OrventFramework
