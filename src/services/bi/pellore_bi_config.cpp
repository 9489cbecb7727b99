/*
 * Fills the uploader's three texts from the "PelloreBI" deployment section, using a table that
 * pairs each setting's name with the member it is written to.
 */
#include "services/bi/pellore_bi_config.h"

#include <array>

namespace OrventSDK {

void PelloreBIConfig::ApplyDeployment(const OrventFramework::DeploymentSettings& settings) {
    using OrventFramework::DeployedInteger;
    using OrventFramework::DeployedText;
    static constexpr std::array texts{
        DeployedText<PelloreBIConfig>{"APIURL", &PelloreBIConfig::APIURL},
        DeployedText<PelloreBIConfig>{"APPID", &PelloreBIConfig::APPID},
        DeployedText<PelloreBIConfig>{"APPKey", &PelloreBIConfig::APPKey},
    };
    // The section has no integers, but the shared routine takes both tables.
    static constexpr std::array<DeployedInteger<PelloreBIConfig>, 0> integers{};
    OrventFramework::ApplyDeployment(*this, settings, "PelloreBI", texts, integers);
}

}  // namespace OrventSDK
