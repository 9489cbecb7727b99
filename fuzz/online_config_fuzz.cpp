// The online configuration comes from the server: whatever it holds, every reader of its switches
// and the interstitial pacing must answer without crashing or throwing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "sdk/platform/base/ov_sdk_base.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Log::SetEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto answer = OrventSDK::ParseRecord<OrventSDK::DataStruct::LoginRepon>(text);
    if (!answer || !answer->data) {
        return 0;
    }
    Engine::World world;
    auto& adapter = world.CreateObject("OrventSDK").AddComponent<OrventSDK::OVSDKBase>();
    adapter.Init();
    adapter.SetLoginData(answer->data);
    for (const char* type : {"pause", "finish", "other"}) {
        for (const int level : {-1, 0, 1, 5}) {
            adapter.CheckCanShowSpot(type, level);
        }
    }
    for (int i = 0; i < 4; ++i) {
        adapter.GetIntersType();
    }
    adapter.IsPrivacy();
    adapter.IsRealName();
    adapter.IsOpenBanner();
    adapter.IsOpneInters();
    adapter.IsOpneOtherInters();
    adapter.GetAge();
    adapter.LevelTrack();
    adapter.SetCanLevelTrack();
    adapter.GetAscribeto();
    return 0;
}
