// Stored values come back from a preferences store that an older version, a cloud archive or a
// damaged file wrote: whatever type and value each key holds, reading the progress and the SDK's
// own keys back must neither crash nor throw.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_input.h"
#include "game/prefs_settings.h"
#include "platform/engine/log.h"
#include "platform/engine/preferences_store.h"
#include "services/storage_archive/storager_manager.h"

namespace {

// Takes one value of the type the next byte names from the front of the input.
void StoreNext(Engine::PreferencesStore& store, const std::string& key, std::string_view& input) {
    if (input.empty()) {
        return;
    }
    const char type = input.front();
    input.remove_prefix(1);
    if (type % 3 == 2) {
        const auto end = input.find('\0');
        store.SetString(key, std::string(input.substr(0, end)));
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
        return;
    }
    char bytes[4] = {};
    const std::size_t taken = std::min<std::size_t>(4, input.size());
    std::memcpy(bytes, input.data(), taken);
    input.remove_prefix(taken);
    if (type % 3 == 0) {
        std::int32_t value = 0;
        std::memcpy(&value, bytes, sizeof value);
        store.SetInt(key, value);
    } else {
        float value = 0.0f;
        std::memcpy(&value, bytes, sizeof value);
        store.SetFloat(key, value);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Log::SetEnabled(false);
    std::string_view input = FuzzInput::Text(data, size);
    Engine::World world;
    Engine::PreferencesStore& store = world.Preferences();
    using Key = Varnex::PrefsSettings::Key;
    for (int index = 0; index < Varnex::PrefsSettings::KeyCount; ++index) {
        StoreNext(store, Varnex::PrefsSettings::EntryName(static_cast<Key>(index)), input);
    }
    using OrventSDK::StoragerManager;
    const char* sdkKeys[] = {StoragerManager::ov_login_times, StoragerManager::ov_login_days,
                             StoragerManager::ov_cur_login_date, StoragerManager::ov_isVerified,
                             StoragerManager::bgmVolumeKey};
    for (const char* key : sdkKeys) {
        StoreNext(store, key, input);
    }
    world.Service<Varnex::PrefsSettings>();
    Varnex::PrefsSettings::GetBool(Key::Vibration);
    Varnex::PrefsSettings::GetFloat(Key::Volume);
    Varnex::PrefsSettings::GetLong(Key::DailyLastDay);
    for (const Key key :
         {Key::CurrentLevelID, Key::MaxLevelReached, Key::Coins, Key::TipsCount, Key::DailyDays}) {
        Varnex::PrefsSettings::SetInt(
            key, Varnex::PrefsSettings::SaturatedSum(Varnex::PrefsSettings::GetInt(key), 5));
    }
    auto& storager = StoragerManager::Instance();
    for (const char* key : sdkKeys) {
        storager.GetString(key);
        storager.GetInt(key);
        storager.GetFloat(key);
    }
    return 0;
}
