#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/multicast_event.h"
#include "platform/engine/world.h"
#include "services/context/sdk_context.h"
#include "services/storage_archive/archive_records.h"
#include "services/storage_archive/archive_restore_gate.h"
#include "services/web_client/http_manager.h"

namespace OrventSDK {

// The cloud archive of what the SDK store wrote: a pool of the keys written since the last upload,
// mirrored in the preferences so it survives restarts, uploaded in batches on the plain or the
// compressed channel (SDKConfig.ArchivesChannel), and on a new install or device the download of
// the player's archive into the preferences. A failed upload puts its batch back, where newer
// writes of the same keys win, so a value leaves the pool only once the server has accepted it.
class ArchivesManager final : public Engine::WorldService {
  public:
    using StringDictionary = OrventFramework::StringDictionary;
    using GetOnlineDataCallback = std::function<void(OrventSDKGetArchivesStatue, const std::string&)>;

    static constexpr int MaxPool = 100;
    static constexpr const char* CacheKey = "ArchivesManager_cache";
    static constexpr const char* DataVersionKey = "Ov_DataVersion";
    static constexpr const char* LastArchivesTimeKey = "last_archives_time";

    static ArchivesManager& Instance();
    static ArchivesManager& Of(Engine::World& world) { return world.Service<ArchivesManager>(); }
    explicit ArchivesManager(Engine::World& world);

    // Starts the upload triggers and restores the pool; `sdk` supplies the archive switch, the
    // game version, the login data and the request headers.
    void Init(SDKContext& sdk);
    void SetString(const std::string& key, std::string_view val);
    void SetInt(const std::string& key, int val);
    void SetFloat(const std::string& key, float val);
    void DeleteKey(const std::string& key);
    // Uploads the pool now.
    void Flash();
    // Downloads the player's archive when the server holds one this device has not seen: the
    // device's number is the version its next upload sends, so a server that has reached it holds
    // another device's upload.
    void GetOnlineData(GetOnlineDataCallback callback);
    // Decides what a downloaded archive may write. Without a gate only the archive's own keys are
    // restorable.
    void SetRestoreGate(std::unique_ptr<ArchiveRestoreGate> gate);
    // Writes the restorable entries straight into the preferences under their keys (no prefix, no
    // pool) when the gate restores them; entries of other keys or types are logged and left out.
    ArchiveRestoreGate::Verdict Cover(const ArchiveEntries& archive);

  private:
    void AddToPool(const std::string& key, Json value, KeyType keyType);
    void MirrorPool();
    void RestorePool();
    void Update();
    void Send();
    void PlainUpload(int id, const StringDictionary& batch);
    void CompressedUpload(int id, const StringDictionary& batch);
    void OnUploadAnswer(int id, int version, const std::string& answer, const char* errorPrefix);
    // Ends upload `id`; a refused batch goes back into the pool.
    void Finish(int id, bool accepted);
    // Returns a refused batch to the pool, except the keys written again meanwhile.
    void PutBack(const std::vector<Category>& batch);
    void PlainDownload(int online, GetOnlineDataCallback callback);
    void CompressedDownload(int online, GetOnlineDataCallback callback);
    // Applies a downloaded archive text and only then raises this device's version.
    void Apply(std::string_view archiveText, int online, const GetOnlineDataCallback& callback);
    // The entries a downloaded archive may write, each refusal logged; nothing when an entry of a
    // restorable key has another type, which refuses the whole archive.
    std::optional<std::vector<Category>> Restorable(const ArchiveEntries& archive) const;
    std::optional<KeyType> RestorableType(std::string_view key) const;
    bool IsArchive() const;
    int GameVersion() const;
    std::string VersionQuery() const;

    Engine::World* _world;
    SDKContext* _sdk = nullptr;
    std::vector<Category> _categorys;
    float _curTimer = 0.0f;
    // Uploads waiting for their answer, by id.
    std::map<int, std::vector<Category>> _inFlight;
    int _nextUploadId = 1;
    std::vector<Engine::Subscription> _subscriptions;
    std::unique_ptr<ArchiveRestoreGate> _restoreGate;
};

}  // namespace OrventSDK
