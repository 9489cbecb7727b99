/*
 * Plays devices against the dev server, each with its own folder under one temporary root.
 * Starting a device builds a new world, fetches the login data and then initialises the archive;
 * the remaining helpers read back what reached the server, the local pool and the preferences.
 */
#include "services/storage_archive/archive_fixture.h"

#include <stdlib.h>

#include "framework/bootstrap/game_loader.h"
#include "platform/engine/preferences_store.h"

namespace TestSupport {

// The answer arrives later and is written through the reference, so sdk must outlive the request.
// An answer that does not parse leaves loginData unchanged.
void FetchLoginData(OrventSDK::FixedSDKContext& sdk) {
    OrventFramework::HttpManager::Instance().Get1(
        "mini/login/login?dataVersion=0&gameVersion=1&newArchiveVersion=1",
        [&sdk](const std::string& answer) {
            if (auto response = OrventSDK::ParseRecord<OrventSDK::DataStruct::LoginRepon>(answer)) {
                sdk.loginData = std::move(response->data);
            }
        },
        nullptr, sdk.GetHttpHeader());
}

void ArchiveTest::SetUp() {
    DevServerTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "varnex-archive-XXXXXX").string();
    // mkdtemp writes the unique name over the X's, so it needs a string it can modify.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _root = pattern;
}

void ArchiveTest::TearDown() {
    DevServerTest::TearDown();
    std::filesystem::remove_all(_root);
}

OrventSDK::FixedSDKContext& ArchiveTest::StartDevice(const std::string& device, const std::string& player) {
    ResetWorld({.dataDirectory = DeviceFolder(device)});
    OrventFramework::GameLoader::FindOrCreate(GetWorld());
    _sdk = std::make_unique<OrventSDK::FixedSDKContext>();
    _sdk->openId = player;
    FetchLoginData(*_sdk);
    // The login data must be in place before Init. The returned context lasts until the next
    // StartDevice replaces it.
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
            // Each value is itself JSON text, hence the second parse: {"k":"{\"a\":1}"} becomes an
            // object under k.
            entries[key] = nlohmann::json::parse(text.get<std::string>());
        }
    }
    return entries;
}

nlohmann::json ArchiveTest::Pool() {
    const std::string mirror = GetWorld().Preferences().GetString(OrventSDK::ArchivesManager::CacheKey);
    // Parsing empty text would throw, so a missing mirror counts as an empty pool.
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
