/*
 * Moves key-value writes between this device and the server. The setters pool each write, and
 * MirrorPool keeps a copy in the preferences; Send turns the whole pool into one numbered batch,
 * which waits in _inFlight until Finish drops it or puts it back. In the other direction
 * GetOnlineData compares version numbers, downloads on the configured channel and hands the text
 * to Apply, where Cover writes the entries that may be restored. Both directions share the version
 * stored under DataVersionKey. Init comes first, since uploads and downloads need the context it
 * stores.
 */
#include "services/storage_archive/archives_manager.h"

#include <algorithm>
#include <span>

#include "framework/bootstrap/framework_config.h"
#include "framework/bootstrap/framework_event.h"
#include "framework/utility/date_time.h"
#include "framework/utility/debug.h"
#include "framework/utility/ecryption.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences_store.h"
#include "platform/net/answer_quote.h"
#include "services/server_time/server_time.h"
#include "services/storage_archive/storager_manager.h"
#include "services/vocabulary/sdk_config.h"
#include "services/vocabulary/sdk_event.h"

namespace OrventSDK {
namespace {

using OrventFramework::HttpManager;
using OrventFramework::Utility::Debug;
using OrventFramework::Utility::Ecryption;

// Compact JSON with non-ASCII text left unescaped. The replace handler swaps invalid UTF-8 for
// U+FFFD, where the default handler would throw and stop the upload.
std::string BatchJson(const OrventFramework::StringDictionary& batch) {
    return Json(batch).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Calls a download callback when there is one.
void Report(const ArchivesManager::GetOnlineDataCallback& callback, OrventSDKGetArchivesStatue statue,
            const std::string& message) {
    if (callback) {
        callback(statue, message);
    }
}

constexpr const char* kNotAnArchive = "archivesContent is not an archive";

}  // namespace

ArchivesManager& ArchivesManager::Instance() {
    return Of(Engine::World::Current());
}

ArchivesManager::ArchivesManager(Engine::World& world) : _world(&world) {}

void ArchivesManager::Init(SDKContext& sdk) {
    // The context is stored before the subscriptions are made, because Update and Send read it
    // once an event fires. The old subscriptions go first, so a second Init does not stack a
    // second set on top of them.
    _sdk = &sdk;
    _subscriptions.clear();
    _subscriptions.push_back(OrventFramework::FrameworkEvent::MonoUpdate.Subscribe([this] { Update(); }));
    _subscriptions.push_back(
        OrventFramework::FrameworkEvent::MonoApplicationQuit.Subscribe([this] { Send(); }));
    // A paused app may be killed without a quit event, so the pool goes out on the way into the
    // pause; resuming sends nothing.
    _subscriptions.push_back(
        OrventFramework::FrameworkEvent::MonoApplicationPause.Subscribe([this](bool paused) {
            if (paused) {
                Send();
            }
        }));
    _subscriptions.push_back(SDKEvent::WeChatHide.Subscribe([this] { Send(); }));
    RestorePool();
    Debug::LogSDK("ArchivesManager.Init");
}

void ArchivesManager::SetString(const std::string& key, std::string_view val) {
    AddToPool(key, std::string(val), KeyType::String);
}

void ArchivesManager::SetInt(const std::string& key, int val) {
    AddToPool(key, val, KeyType::Int);
}

void ArchivesManager::SetFloat(const std::string& key, float val) {
    AddToPool(key, val, KeyType::Float);
}

// A deleted key leaves the batches in flight too, so a refused upload cannot bring it back.
void ArchivesManager::DeleteKey(const std::string& key) {
    const auto sameKey = [&key](const Category& c) { return c.k == key; };
    auto erased = std::erase_if(_categorys, sameKey);
    // A request already sent is not recalled; removing the entry only keeps it from PutBack and
    // the mirror. A batch left empty keeps its id, so Finish still finds it.
    for (auto& [id, batch] : _inFlight) {
        erased += std::erase_if(batch, sameKey);
    }
    if (erased > 0) {
        MirrorPool();
    }
}

void ArchivesManager::Flash() {
    Send();
}

// Keeps one entry per key, so a key written 50 times between two uploads takes one pool slot and
// sends its last value. The key is expected in stored form, with any prefix already applied.
void ArchivesManager::AddToPool(const std::string& key, Json value, KeyType keyType) {
    const auto found =
        std::find_if(_categorys.begin(), _categorys.end(), [&key](const Category& c) { return c.k == key; });
    if (found != _categorys.end()) {
        // The type stays as first queued while the new value still reads as that type; a value of
        // another type takes its own, or the entry could never be read back.
        found->v = std::move(value);
        std::string why;
        // The trip through ToJson and FromJson tests whether the new value can still be read under
        // the old type.
        if (!Category::FromJson(found->ToJson(), why)) {
            found->t = keyType;
        }
    } else {
        _categorys.push_back({keyType, key, std::move(value)});
    }
    // Mirrored before the size check, because Send can return early and leave the pool as it is.
    // The 100th distinct key triggers an upload; while Send holds back, the pool grows past
    // MaxPool and each further write tries again.
    MirrorPool();
    if (static_cast<int>(_categorys.size()) >= MaxPool) {
        Send();
    }
}

// The mirror also holds the batches still waiting for their answer (pooled values win), so a kill
// while an upload is in flight loses nothing: the next start sends them again.
void ArchivesManager::MirrorPool() {
    if (_categorys.empty() && _inFlight.empty()) {
        _world->Preferences().SetString(CacheKey, "");
        return;
    }
    Json mirror = Json::object();
    // Later assignments to a key replace earlier ones, and the map runs by ascending id: with a =
    // 1 in batch 1, a = 2 in batch 2 and a = 3 pooled, the mirror ends up with a = 3.
    for (const auto& [id, batch] : _inFlight) {
        for (const Category& category : batch) {
            mirror[category.k] = category.ToJson();
        }
    }
    for (const Category& category : _categorys) {
        mirror[category.k] = category.ToJson();
    }
    _world->Preferences().SetString(CacheKey, mirror.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void ArchivesManager::RestorePool() {
    const std::string cache = _world->Preferences().GetString(CacheKey);
    if (cache.empty()) {
        return;
    }
    // Parses without exceptions: broken text gives a discarded value, which the object check below
    // rejects.
    const Json mirror = Json::parse(cache, nullptr, false);
    if (!mirror.is_object()) {
        Debug::LogSDK("ArchivesManager.Init.cache is not an object");
        return;
    }
    for (const auto& [key, entry] : mirror.items()) {
        std::string why;
        auto category = Category::FromJson(entry, why);
        // One unreadable entry costs only itself; the rest of the mirror is still restored.
        if (!category) {
            Debug::LogSDK("ArchivesManager.Init.cache skips " + key + ": " + why);
            continue;
        }
        const bool pooled = std::any_of(_categorys.begin(), _categorys.end(),
                                        [&category](const Category& c) { return c.k == category->k; });
        if (!pooled) {
            _categorys.push_back(std::move(*category));
        }
    }
    // Rewrites the mirror so that entries skipped above leave it too. No upload starts here, even
    // with 100 or more entries; the next write or trigger sees to that.
    MirrorPool();
}

void ArchivesManager::Update() {
    if (_world->GetInput().GetKeyDown(Engine::KeyCode::W)) {
        Send();
    }
    if (!IsArchive()) {
        return;
    }
    // Time counts only while the archive switch is on. With ArchivesMaxTime at 60, a timer at
    // 59.99 and a deltaTime of 0.02 reach 60.01 and trigger Send.
    _curTimer += _world->Time().deltaTime;
    if (_curTimer >= static_cast<float>(SDKConfig::Get().ArchivesMaxTime)) {
        Send();
        _curTimer = 0.0f;
    }
}

void ArchivesManager::Send() {
    if (!IsArchive()) {
        Debug::LogSDK("ArchivesManager.Send.IsArchive = false");
        return;
    }
    // Reset ahead of the remaining checks, so a Send caused by a pause or a full pool restarts the
    // interval too, and an attempt that stops at missing login data waits a full interval before
    // the timer tries again.
    _curTimer = 0.0f;
    if (_categorys.empty()) {
        return;
    }
    // A batch without a way to the server stays pooled rather than being dropped, so the values
    // still reach the archive once the channel or the login data is there.
    const int channel = SDKConfig::Get().ArchivesChannel;
    if (channel != 1 && channel != 2) {
        Debug::LogSDK("ArchivesManager.Send.ArchivesChannel = " + std::to_string(channel));
        return;
    }
    if (_sdk->GetLoginData() == nullptr) {
        Debug::LogSDK("ArchivesManager.UpLoading.loginData = null");
        return;
    }
    // The text form for the request is built before the pool is moved away. The batch in _inFlight
    // keeps the typed entries, which PutBack needs to queue them again.
    StringDictionary batch;
    for (const Category& category : _categorys) {
        batch[category.k] = category.ToText();
    }
    const int id = _nextUploadId++;
    // Registered and mirrored before the request starts, so the answer finds its id even if a
    // callback runs at once, and the stored mirror still covers the values on their way. A
    // moved-from vector has no guaranteed contents, hence the clear.
    _inFlight.emplace(id, std::move(_categorys));
    _categorys.clear();
    MirrorPool();
    if (channel == 1) {
        PlainUpload(id, batch);
    } else {
        CompressedUpload(id, batch);
    }
}

// Send guarantees the precondition of both upload methods: the context and its login data are set.
void ArchivesManager::PlainUpload(int id, const StringDictionary& batch) {
    // A device without a stored version sends 1. The number is captured for the answer, which
    // derives the next version from it.
    const int version = _world->Preferences().GetInt(DataVersionKey, 1);
    StringDictionary body;
    body["archivesVersion"] = std::to_string(version);
    body["gameVersion"] = std::to_string(GameVersion());
    body["archivesContent"] = Ecryption::Base64Encrypt(BatchJson(batch));
    Debug::LogSDK("ArchivesManager.UpLoading.LocalVersion:" + std::to_string(version) +
                  " OnlineVersion:" + std::to_string(_sdk->GetLoginData()->archivesVersion));
    HttpManager::Instance().Post1(
        "mini/archives/saveArchives", body,
        [this, id, version](const std::string& answer) {
            OnUploadAnswer(id, version, answer, "ArchivesManager.UpLoading.error.");
        },
        [this, id](const std::string&) { Finish(id, false); }, _sdk->GetHttpHeader());
}

void ArchivesManager::CompressedUpload(int id, const StringDictionary& batch) {
    const int version = _world->Preferences().GetInt(DataVersionKey, 1);
    // A copy, so the entries added below stay out of the context's own headers. The body is
    // nothing but gzip bytes, which leaves the headers to carry the two version numbers that the
    // plain channel puts in its body.
    auto headers = _sdk->GetHttpHeader();
    headers["archivesVersion"] = std::to_string(version);
    headers["gameVersion"] = std::to_string(GameVersion());
    headers["Content-Type"] = "application/octet-stream";
    Debug::LogSDK("ArchivesManager.UpLoading.LocalVersion:" + std::to_string(version) +
                  " OnlineVersion:" + std::to_string(_sdk->GetLoginData()->archivesVersion));
    HttpManager::Instance().Post5(
        "mini/archives/mongoSaveArchives", Ecryption::GzipEncryptByte(BatchJson(batch)),
        [this, id, version](const std::string& answer) {
            OnUploadAnswer(id, version, answer, "ArchivesManager.UpLoading.error2.");
        },
        [this, id](const std::string& failure) {
            if (Engine::Log::IsEnabled()) {
                Engine::Log::Info("ArchivesManager.UpLoading.error1." + Net::QuoteAnswer(failure));
            }
            Finish(id, false);
        },
        headers);
}

// An upload counts as accepted only when the answer is a readable JSON object with code 200. Other
// answers end like a failed request, with the batch handed back through Finish.
void ArchivesManager::OnUploadAnswer(int id, int version, const std::string& answer,
                                     const char* errorPrefix) {
    const auto response = ParseRecord<SaveArchivesResponse>(answer);
    if (!response) {
        if (Engine::Log::IsEnabled()) {
            Engine::Log::Info(std::string(errorPrefix) + "the answer is not a JSON object");
        }
        Finish(id, false);
        return;
    }
    if (response->code != 200) {
        Finish(id, false);
        return;
    }
    // Counts on from the version that was sent, so an upload sent as 4 stores 5.
    _world->Preferences().SetInt(DataVersionKey, version + 1);
    Finish(id, true);
    // Written through StoragerManager so that the time is archived as well: it enters the pool
    // after this batch is settled and travels with a later one.
    StoragerManager::Instance().SetString(
        LastArchivesTimeKey,
        OrventFramework::Utility::DateTime::FormatDateTime(ServerTime::Instance().Now()));
}

void ArchivesManager::Finish(int id, bool accepted) {
    const auto found = _inFlight.find(id);
    // An id no longer listed is already settled, so a second answer for it changes nothing.
    if (found == _inFlight.end()) {
        return;
    }
    std::vector<Category> batch = std::move(found->second);
    _inFlight.erase(found);
    if (!accepted) {
        PutBack(batch);
    }
    // Mirrored once, after a refused batch has rejoined the pool. Mirroring between the erase and
    // PutBack would briefly drop its values from the stored copy.
    MirrorPool();
}

// Changes the pool alone and leaves the mirror to Finish. No size check runs here, so 90 pooled
// keys and a refused batch of 100 others make 190, which wait for the next trigger.
void ArchivesManager::PutBack(const std::vector<Category>& batch) {
    for (const Category& category : batch) {
        const bool pooled = std::any_of(_categorys.begin(), _categorys.end(),
                                        [&category](const Category& c) { return c.k == category.k; });
        if (!pooled) {
            _categorys.push_back(category);
        }
    }
}

// FAIL also covers ordinary outcomes, such as a server with nothing newer, so a caller cannot take
// it for an error without the message.
void ArchivesManager::GetOnlineData(GetOnlineDataCallback callback) {
    const int local = _world->Preferences().GetInt(DataVersionKey, 1);
    const auto* loginData = _sdk != nullptr ? _sdk->GetLoginData() : nullptr;
    if (loginData == nullptr) {
        Report(callback, OrventSDKGetArchivesStatue::FAIL, "未获取到在线数据");
        return;
    }
    const int online = loginData->archivesVersion;
    Debug::LogSDK("ArchivesManager.GetOnlineData.LocalVersion:" + std::to_string(local) +
                  " OnlineVersion:" + std::to_string(online));
    // Equal numbers do download: a device whose upload went out as 4 now stores 5, so online 4 is
    // skipped while online 5 is fetched.
    if (online < local) {
        Report(callback, OrventSDKGetArchivesStatue::FAIL, "不需要读档");
        return;
    }
    switch (SDKConfig::Get().ArchivesChannel) {
        case 1:
            PlainDownload(online, std::move(callback));
            break;
        case 2:
            CompressedDownload(online, std::move(callback));
            break;
        default:
            Report(callback, OrventSDKGetArchivesStatue::FAIL,
                   "ArchivesChannel " + std::to_string(SDKConfig::Get().ArchivesChannel));
    }
}

// Both lambdas get their own copy of the callback, since either may be the one that runs.
void ArchivesManager::PlainDownload(int online, GetOnlineDataCallback callback) {
    HttpManager::Instance().Get1(
        "mini/archives/getArchivesCategory" + VersionQuery(),
        [this, online, callback](const std::string& answer) {
            const auto response = ParseRecord<GetArchivesResponse>(answer);
            if (!response) {
                Report(callback, OrventSDKGetArchivesStatue::FAIL, "the answer is not a JSON object");
                return;
            }
            if (response->code != 200) {
                Report(callback, OrventSDKGetArchivesStatue::FAIL, answer);
                return;
            }
            // Missing data or content becomes an empty text, which is left to Apply to judge.
            const std::string content =
                response->data ? response->data->archivesContent.value_or("") : std::string();
            // Apply takes a view of the decoded temporary. That holds because Apply finishes its
            // work before it returns and keeps no part of the view.
            Apply(Ecryption::Base64Decrypt(content), online, callback);
        },
        [callback](const std::string& failure) {
            Report(callback, OrventSDKGetArchivesStatue::FAIL, failure);
        },
        _sdk->GetHttpHeader());
}

void ArchivesManager::CompressedDownload(int online, GetOnlineDataCallback callback) {
    HttpManager::Instance().Get(
        OrventFramework::FrameworkConfig::Get().BaseUrl + "mini/archives/mongoGetArchives" + VersionQuery(),
        [this, online, callback](const std::vector<std::uint8_t>& bytes) {
            // The unpacked text is ArchivesData itself, without the code and data wrapper of the
            // plain channel. There is no code to test here, so empty text, unreadable JSON and
            // empty content are each checked instead.
            const std::string text = Ecryption::GzipDecrypt(std::span<const std::uint8_t>(bytes));
            if (text.empty()) {
                Debug::LogSDK("ArchivesManager.GetArchiveMongo.fail jsonStr = null");
                Report(callback, OrventSDKGetArchivesStatue::FAIL, "jsonStr = null");
                return;
            }
            const auto data = ParseRecord<ArchivesData>(text);
            if (!data) {
                Report(callback, OrventSDKGetArchivesStatue::FAIL, "the answer is not a JSON object");
                return;
            }
            if (data->archivesContent.value_or("").empty()) {
                Debug::LogSDK("ArchivesManager.GetArchiveMongo.fail archivesContent = null");
                Report(callback, OrventSDKGetArchivesStatue::FAIL, "archivesContent = null");
                return;
            }
            Apply(*data->archivesContent, online, callback);
        },
        [callback](const std::string& failure) {
            Report(callback, OrventSDKGetArchivesStatue::FAIL, failure);
        },
        _sdk->GetHttpHeader());
}

void ArchivesManager::Apply(std::string_view archiveText, int online, const GetOnlineDataCallback& callback) {
    const auto archive = ArchiveEntries::Parse(archiveText);
    if (!archive) {
        Debug::LogSDK(std::string("ArchivesManager.Cover.fail ") + kNotAnArchive);
        Report(callback, OrventSDKGetArchivesStatue::FAIL, kNotAnArchive);
        return;
    }
    const auto verdict = Cover(*archive);
    if (verdict == ArchiveRestoreGate::Verdict::Refuse) {
        Report(callback, OrventSDKGetArchivesStatue::FAIL, "archive refused");
        return;
    }
    // Only a judged archive moves this device to the server's version; a failed download is tried
    // again on the next start.
    _world->Preferences().SetInt(DataVersionKey, online + 1);
    // KeepLocal can only come from a gate's Judge, so _restoreGate is set here. The version is
    // raised before the gate queues anything, so an upload of that progress goes out as online +
    // 1, which is 8 for a server at 7.
    if (verdict == ArchiveRestoreGate::Verdict::KeepLocal) {
        _restoreGate->QueueLocalProgress();
        Report(callback, OrventSDKGetArchivesStatue::FAIL, "local progress kept");
        return;
    }
    Report(callback, OrventSDKGetArchivesStatue::SUCCESS, "suc");
}

void ArchivesManager::SetRestoreGate(std::unique_ptr<ArchiveRestoreGate> gate) {
    _restoreGate = std::move(gate);
}

// The archive's own time key is compared in stored form, because it was uploaded with its prefix.
// It is restorable with or without a gate.
std::optional<KeyType> ArchivesManager::RestorableType(std::string_view key) const {
    if (key == StoragerManager::StoredKey(LastArchivesTimeKey)) {
        return KeyType::String;
    }
    return _restoreGate ? _restoreGate->RestorableType(key) : std::nullopt;
}

std::optional<std::vector<Category>> ArchivesManager::Restorable(const ArchiveEntries& archive) const {
    for (const std::string& skipped : archive.skipped) {
        Debug::LogSDK("ArchivesManager.Cover.skip " + skipped);
    }
    std::vector<Category> restorable;
    // Unknown keys are passed over, but a known key of the wrong type rejects the lot. If a valid
    // Int entry is followed by a key kept as String but archived as Int, the result is nullopt and
    // the first entry is not written either.
    for (const Category& category : archive.entries) {
        const auto type = RestorableType(category.k);
        if (!type) {
            Debug::LogSDK("ArchivesManager.Cover.skip " + category.k + ": not a key the archive restores");
            continue;
        }
        if (*type != category.t) {
            Debug::LogSDK("ArchivesManager.Cover.refuse " + category.k + ": archived as type " +
                          std::to_string(static_cast<int>(category.t)) + ", kept as type " +
                          std::to_string(static_cast<int>(*type)) + "; progress untouched");
            return std::nullopt;
        }
        restorable.push_back(category);
    }
    return restorable;
}

ArchiveRestoreGate::Verdict ArchivesManager::Cover(const ArchiveEntries& archive) {
    // Checks come before writes: Cover touches neither the preferences nor the pool unless the
    // verdict is Restore.
    auto restorable = Restorable(archive);
    if (!restorable) {
        return ArchiveRestoreGate::Verdict::Refuse;
    }
    const auto verdict =
        _restoreGate ? _restoreGate->Judge(*restorable) : ArchiveRestoreGate::Verdict::Restore;
    if (verdict != ArchiveRestoreGate::Verdict::Restore) {
        return verdict;
    }
    // Archived keys are already in stored form. StoragerManager would prefix them again, turning
    // demoscore into demodemoscore for a GameName of demo, and would queue the values for upload.
    auto& preferences = _world->Preferences();
    for (const Category& category : *restorable) {
        // What the server holds now wins over this device's unsent value of the same key.
        std::erase_if(_categorys, [&category](const Category& c) { return c.k == category.k; });
        // The type tag has to agree with the JSON value: get<std::string>, for one, throws on a
        // number.
        switch (category.t) {
            case KeyType::Float:
                preferences.SetFloat(category.k, category.v.get<float>());
                break;
            case KeyType::Int:
                preferences.SetInt(category.k, category.v.get<int>());
                break;
            case KeyType::String:
                preferences.SetString(category.k, category.v.get<std::string>());
                break;
        }
    }
    // One mirror update covers all the keys erased in the loop. The gate is told last, when the
    // preferences hold every restored value.
    MirrorPool();
    if (_restoreGate) {
        _restoreGate->Restored();
    }
    return verdict;
}

// A missing context counts as switched off, so nothing is uploaded before Init.
bool ArchivesManager::IsArchive() const {
    return _sdk != nullptr && _sdk->IsArchive();
}

// Needs the context; Send and GetOnlineData check for it before they start a request that asks for
// the version.
int ArchivesManager::GameVersion() const {
    return _sdk->GetGameVersion();
}

std::string ArchivesManager::VersionQuery() const {
    return "?gameVersion=" + std::to_string(GameVersion());
}

}  // namespace OrventSDK
