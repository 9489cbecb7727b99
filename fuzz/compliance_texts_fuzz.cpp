// The privacy and terms documents are downloaded from the publisher's file server: whatever text
// arrives, the detail dialog must show it or refuse it, and fit its scroll view, without a crash.
#include <cstddef>
#include <cstdint>

#include "framework/dialogs/dialog_manager.h"
#include "fuzz_input.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "sdk/compliance/compliance_paths.h"
#include "sdk/compliance/compliance_templates.h"
#include "sdk/platform/base/ov_sdk_base.h"
#include "services/vocabulary/sdk_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Log::SetEnabled(false);
    static const auto folder = FuzzInput::ScratchFolder("compliance-texts");
    FuzzInput::WriteFile(folder / "privacypolicy.txt", FuzzInput::Text(data, size));
    OrventSDK::SDKConfig::Get().CustomPrivacy = Net::FileUrl(folder / "privacypolicy.txt");
    {
        Engine::World world;
        OrventSDK::ComplianceTemplates::Register(world.GetResources());
        world.CreateObject("OrventSDK").AddComponent<OrventSDK::OVSDKBase>().Init();
        OrventFramework::DialogManager::Instance().Create(OrventSDK::CompliancePaths::PrivacyDetail(),
                                                          nullptr);
        FuzzInput::RunUntilIdle(world);
        world.AdvanceSeconds(0.5f);
    }
    OrventSDK::SDKConfig::Reset();
    return 0;
}
