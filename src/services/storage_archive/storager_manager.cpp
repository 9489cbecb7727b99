/*
 * Gives the SDK one key-value store over the engine's preferences. Each method first turns the
 * caller's key into its stored form; reads then go to the preferences alone, while writes and
 * deletions are also passed to ArchivesManager of the same world.
 */
#include "services/storage_archive/storager_manager.h"

#include "platform/engine/preferences_store.h"
#include "services/storage_archive/archives_manager.h"
#include "services/vocabulary/sdk_config.h"

namespace OrventSDK {

StoragerManager& StoragerManager::Instance() {
    return Engine::World::Current().Service<StoragerManager>();
}

StoragerManager::StoragerManager(Engine::World& world) : _world(&world) {}

// The prefix is joined without a separator: GameName demo and key coins give democoins. Switching
// ArchivesAddPrefix changes the keys looked up, so values saved under the other form are no longer
// found.
std::string StoragerManager::StoredKey(std::string_view key) {
    const auto& config = SDKConfig::Get();
    return config.ArchivesAddPrefix ? config.GameName + std::string(key) : std::string(key);
}

Engine::PreferencesStore& StoragerManager::Preferences() const {
    return _world->Preferences();
}

// The key is converted once and used for both targets, because the archive pool adds no prefix of
// its own.
void StoragerManager::SetString(std::string_view key, std::string_view val) {
    const std::string stored = StoredKey(key);
    Preferences().SetString(stored, val);
    ArchivesManager::Of(*_world).SetString(stored, val);
}

void StoragerManager::SetInt(std::string_view key, int val) {
    const std::string stored = StoredKey(key);
    Preferences().SetInt(stored, val);
    ArchivesManager::Of(*_world).SetInt(stored, val);
}

void StoragerManager::SetFloat(std::string_view key, float val) {
    const std::string stored = StoredKey(key);
    Preferences().SetFloat(stored, val);
    ArchivesManager::Of(*_world).SetFloat(stored, val);
}

std::string StoragerManager::GetString(std::string_view key,
                                       std::optional<std::string_view> defaultVal) const {
    return Preferences().GetString(StoredKey(key), defaultVal.value_or(std::string_view()));
}

int StoragerManager::GetInt(std::string_view key, int defaultVal) const {
    return Preferences().GetInt(StoredKey(key), defaultVal);
}

float StoragerManager::GetFloat(std::string_view key, float defaultVal) const {
    return Preferences().GetFloat(StoredKey(key), defaultVal);
}

bool StoragerManager::HasKey(std::string_view key) const {
    return Preferences().HasKey(StoredKey(key));
}

// Deletes under the same stored key in both places, or a pooled value would still be uploaded
// after the local one is gone.
void StoragerManager::DeleteKey(std::string_view key) {
    const std::string stored = StoredKey(key);
    Preferences().DeleteKey(stored);
    ArchivesManager::Of(*_world).DeleteKey(stored);
}

}  // namespace OrventSDK
