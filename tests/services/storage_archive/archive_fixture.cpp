#include "services/storage_archive/archive_fixture.h"

#include <stdlib.h>

#include "framework/bootstrap/game_loader.h"
#include "platform/engine/game_object.h"
#include "platform/engine/preferences_store.h"
#include "sdk/config/sdk_config.h"

namespace TestSupport {

void ArchiveTest::SetUp() {
    DevServerTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "varnex-archive-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _root = pattern;
}

void ArchiveTest::TearDown() {
    DevServerTest::TearDown();
    OrventSDK::SDKConfig::Reset();
    std::filesystem::remove_all(_root);
}

TestAdapter& ArchiveTest::StartDevice(const std::string& device, const std::string& player) {
    ResetWorld({.dataDirectory = DeviceFolder(device)});
    OrventFramework::GameLoader::FindOrCreate(GetWorld());
    auto& adapter = GetWorld().CreateObject("OrventSDK").AddComponent<TestAdapter>();
    adapter.openId = player;
    adapter.Init();
    adapter.GetOnLineData(nullptr, nullptr);
    RunUntilIdle();
    OrventSDK::ArchivesManager::Instance().Init(adapter);
    return adapter;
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
