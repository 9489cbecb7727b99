#include "services/storage_archive/archive_fixture.h"

#include <stdlib.h>

#include "framework/bootstrap/game_loader.h"
#include "platform/engine/preferences_store.h"
#include "services/vocabulary/sdk_config.h"

namespace TestSupport {

void ArchiveTest::SetUp() {
    DevServerTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "varnex-archive-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _root = pattern;
}

void ArchiveTest::TearDown() {
    DevServerTest::TearDown();
    std::filesystem::remove_all(_root);
}

TestSDKContext& ArchiveTest::StartDevice(const std::string& device, const std::string& player) {
    ResetWorld({.dataDirectory = DeviceFolder(device)});
    OrventFramework::GameLoader::FindOrCreate(GetWorld());
    _sdk = std::make_unique<TestSDKContext>();
    _sdk->openId = player;
    _sdk->FetchLoginData();
    RunUntilIdle();
    OrventSDK::ArchivesManager::Instance().Init(*_sdk);
    return *_sdk;
}

nlohmann::json ArchiveTest::ServerEntries(const std::string& player) {
    const auto archive = Server().Store().LoadArchive(player);
    nlohmann::json entries = nlohmann::json::object();
    if (archive) {
        const auto content = nlohmann::json::parse(archive->content);
        for (const auto& [key, text] : content.items()) {
            entries[key] = nlohmann::json::parse(text.get<std::string>());
        }
    }
    return entries;
}

nlohmann::json ArchiveTest::Pool() {
    const std::string mirror = GetWorld().Preferences().GetString(OrventSDK::ArchivesManager::CacheKey);
    return mirror.empty() ? nlohmann::json::object() : nlohmann::json::parse(mirror);
}

int ArchiveTest::Uploads() {
    auto& server = Server();
    return server.RequestCount("mini/archives/mongoSaveArchives") +
           server.RequestCount("mini/archives/saveArchives");
}

int ArchiveTest::PreferenceInt(const std::string& key, int defaultValue) {
    return GetWorld().Preferences().GetInt(key, defaultValue);
}

}  // namespace TestSupport
