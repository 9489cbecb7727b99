// settings.json is the deployer's file, read at every start: whatever it holds, reading it and
// applying it to every settings class must neither crash nor throw.
#include <cstddef>
#include <cstdint>

#include "framework/bootstrap/deployment_settings.h"
#include "framework/bootstrap/framework_config.h"
#include "fuzz_input.h"
#include "platform/engine/log.h"
#include "sdk/config/platform_configs.h"
#include "services/bi/pellore_bi_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Log::SetEnabled(false);
    static const auto file = FuzzInput::ScratchFolder("deployment-settings") / "settings.json";
    FuzzInput::WriteFile(file, FuzzInput::Text(data, size));
    std::string error;
    const auto settings = OrventFramework::DeploymentSettings::Load(file, error);
    if (!settings) {
        return 0;
    }
    OrventFramework::FrameworkConfig::Get().ApplyDeployment(*settings);
    OrventSDK::ApplyPlatformDeployment(*settings);
    OrventSDK::PelloreBIConfig::Get().ApplyDeployment(*settings);
    OrventFramework::FrameworkConfig::Reset();
    OrventSDK::PelloreBIConfig::Reset();
    return 0;
}
