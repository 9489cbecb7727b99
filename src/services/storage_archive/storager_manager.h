#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/world.h"

namespace Engine {
class PreferencesStore;
}

namespace OrventSDK {

// The SDK's key-value store: the engine's preferences, with every write also queued for the cloud
// archive. With SDKConfig's ArchivesAddPrefix on, every key is first prefixed with GameName, so the
// store, the pool and the archive all see the prefixed key.
class StoragerManager final : public Engine::WorldService {
  public:
    // The SDK's preference keys. Those written through this store are archived; the others
    // (audio and vibration switches, volumes, the current level) are written directly.
    static constexpr const char* ov_login_times = "ov_login_times";
    static constexpr const char* ov_login_days = "ov_login_days";
    static constexpr const char* ov_cur_login_date = "ov_cur_login_date";
    static constexpr const char* ov_isVerified = "ov_isVerified";
    static constexpr const char* ov_isPrivacy = "ov_isPrivacy";
    static constexpr const char* switchBGMKey = "ov_switchBGMKey";
    static constexpr const char* switchEffectAudioKey = "ov_SwitchEffectAudioKey";
    static constexpr const char* switchVibrateKey = "ov_SwitchVibrateKey";
    static constexpr const char* bgmVolumeKey = "ov_bgmVolumeKey";
    static constexpr const char* effectVolumeKey = "ov_effectVolumeKey";
    static constexpr const char* ov_cur_level = "ov_cur_level";
    static constexpr const char* ov_cur_level_model = "ov_cur_level_model";
    static constexpr const char* intersTime = "ov_show_inters_times";
    static constexpr const char* rewardTime = "ov_show_reward_times";
    static constexpr const char* bannerTime = "ov_show_banner_times";

    static StoragerManager& Instance();
    explicit StoragerManager(Engine::World& world);

    void SetString(std::string_view key, std::string_view val);
    void SetInt(std::string_view key, int val);
    void SetFloat(std::string_view key, float val);
    // A null default reads as the empty string.
    std::string GetString(std::string_view key,
                          std::optional<std::string_view> defaultVal = std::nullopt) const;
    int GetInt(std::string_view key, int defaultVal = 0) const;
    float GetFloat(std::string_view key, float defaultVal = 0.0f) const;
    bool HasKey(std::string_view key) const;
    // Removes the key locally and from the pool; the cloud copy keeps its last value.
    void DeleteKey(std::string_view key);
    // The key as stored and archived: prefixed with GameName when ArchivesAddPrefix is on.
    static std::string StoredKey(std::string_view key);

  private:
    Engine::PreferencesStore& Preferences() const;

    Engine::World* _world;
};

}  // namespace OrventSDK
