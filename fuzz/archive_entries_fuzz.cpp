// Downloaded archives and the pool mirror read back from storage are outside input: reading and
// applying any bytes must neither crash nor throw.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/preferences_store.h"
#include "platform/engine/world.h"
#include "services/context/fixed_sdk_context.h"
#include "services/storage_archive/archives_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Log::SetEnabled(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    Engine::World world;
    auto& archives = OrventSDK::ArchivesManager::Instance();
    if (const auto entries = OrventSDK::ArchiveEntries::Parse(text)) {
        archives.Cover(*entries);
    }
    world.Preferences().SetString(OrventSDK::ArchivesManager::CacheKey, text);
    OrventSDK::FixedSDKContext sdk;
    sdk.archive = false;
    archives.Init(sdk);
    archives.SetInt("fuzz", 1);
    return 0;
}
