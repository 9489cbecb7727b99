// The archive service's answers to uploads and downloads, plain and gzip-compressed: whatever
// they hold, the archive must neither crash nor throw.
#include <cstddef>
#include <cstdint>
#include <string>

#include "framework/utility/ecryption.h"
#include "fuzz_input.h"
#include "platform/engine/log.h"
#include "services/context/fixed_sdk_context.h"
#include "services/storage_archive/archives_manager.h"
#include "services/vocabulary/sdk_config.h"

namespace {

std::string Gzipped(std::string_view text) {
    const auto zipped = OrventFramework::Utility::Ecryption::GzipEncryptByte(text);
    return {zipped.begin(), zipped.end()};
}

}  // namespace

// The first byte chooses the channel (plain or compressed) and whether the answer is sent as is
// or gzipped, so the decompressing path sees well-formed streams of any content.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    Engine::Log::SetEnabled(false);
    static const auto folder = FuzzInput::ScratchFolder("archive-answers");
    const std::uint8_t choice = data[0];
    const std::string_view raw = FuzzInput::Text(data + 1, size - 1);
    const std::string answer = (choice & 2) != 0 ? Gzipped(raw) : std::string(raw);
    for (const char* path :
         {"saveArchives", "mongoSaveArchives", "getArchivesCategory", "mongoGetArchives"}) {
        FuzzInput::WriteFile(folder / "mini" / "archives" / path, answer);
    }
    FuzzInput::ServeAnswersFrom(folder);
    OrventSDK::SDKConfig::Get().ArchivesChannel = (choice & 1) != 0 ? 2 : 1;
    {
        OrventSDK::FixedSDKContext sdk;
        sdk.loginData = OrventSDK::DataStruct::LoginData{.archivesVersion = 5};
        Engine::World world;
        auto& archives = OrventSDK::ArchivesManager::Instance();
        archives.Init(sdk);
        archives.SetInt("fuzz_int", 7);
        archives.SetString("fuzz_text", "kept");
        archives.Flash();
        archives.GetOnlineData([](OrventSDK::OrventSDKGetArchivesStatue, const std::string&) {});
        FuzzInput::RunUntilIdle(world);
    }
    OrventSDK::SDKConfig::Reset();
    OrventFramework::FrameworkConfig::Reset();
    return 0;
}
