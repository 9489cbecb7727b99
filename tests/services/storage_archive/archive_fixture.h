#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "services/context/fixed_sdk_context.h"
#include "services/storage_archive/archives_manager.h"
#include "services/support/dev_server_fixture.h"

namespace TestSupport {

// Asks the dev server for the player's online configuration, as an adapter does when it starts.
void FetchLoginData(OrventSDK::FixedSDKContext& sdk);

// Devices with their own data folder that play one player against the dev server: each StartDevice
// is a fresh start of the app (a new world on the folder, the configuration fetched, the archive
// initialised).
// A restore gate that restores the listed keys, as a game names its own.
class ListedKeysGate final : public OrventSDK::ArchiveRestoreGate {
  public:
    explicit ListedKeysGate(std::map<std::string, OrventSDK::KeyType, std::less<>> keys)
        : _keys(std::move(keys)) {}
    std::optional<OrventSDK::KeyType> RestorableType(std::string_view key) const override {
        const auto found = _keys.find(key);
        return found == _keys.end() ? std::nullopt : std::optional(found->second);
    }
    Verdict Judge(std::vector<OrventSDK::Category>&) override { return Verdict::Restore; }
    void Restored() override {}
    void QueueLocalProgress() override {}

  private:
    std::map<std::string, OrventSDK::KeyType, std::less<>> _keys;
};

class ArchiveTest : public DevServerTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    OrventSDK::FixedSDKContext& StartDevice(const std::string& device,
                                            const std::string& player = "player-A");
    // The running device restores these keys from a downloaded archive.
    static void RestoreKeys(std::map<std::string, OrventSDK::KeyType, std::less<>> keys) {
        OrventSDK::ArchivesManager::Instance().SetRestoreGate(
            std::make_unique<ListedKeysGate>(std::move(keys)));
    }
    std::filesystem::path DeviceFolder(const std::string& device) const { return _root / device; }
    // The player's archive on the server as key -> entry object; empty when there is none.
    nlohmann::json ServerEntries(const std::string& player = "player-A");
    // The pool mirror of the running device as key -> entry object.
    nlohmann::json Pool();
    int Uploads();
    int PreferenceInt(const std::string& key, int defaultValue = 0);

  private:
    std::filesystem::path _root;
    std::unique_ptr<OrventSDK::FixedSDKContext> _sdk;
};

}  // namespace TestSupport
