#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "platform/engine/registered_instance.h"
#include "platform/engine/world.h"

namespace OrventSDK {
class StoragerManager;
}

namespace Varnex {

// Everything the game remembers between sessions: one typed value per key, held in memory and
// written through the SDK store on every Set under "settings_" + the key's name, so each write is
// kept on the device and queued for the player's cloud archive. Reading or writing a key as the wrong type is
// a programming error and throws std::logic_error("Incorrect settings type"), leaving the value as it was.
// Created on first use with world.Service<PrefsSettings>(); the defaults of a fresh installation
// come from the asset "settings/prefs_settings".
class PrefsSettings final : public Engine::WorldService, public Engine::RegisteredInstance<PrefsSettings> {
  public:
    enum class Key {
        Vibration = 0,
        Volume = 1,
        CurrentLevelID = 2,
        ActualLevelID = 3,
        MaxLevelReached = 4,
        Coins = 5,
        RevertCount = 6,
        ShuffleCount = 7,
        TipsCount = 8,
        DailyDays = 9,
        DailyLastDay = 10,
    };
    static constexpr int KeyCount = 11;
    // The layout of the stored progress; an archive of a later layout is not this game's to read.
    static constexpr int ProgressFormat = 1;
    static constexpr const char* ProgressFormatEntry = "settings_ProgressFormat";

    explicit PrefsSettings(Engine::World& world);

    static int GetInt(Key key);
    static void SetInt(Key key, int value);
    static std::int64_t GetLong(Key key);
    static void SetLong(Key key, std::int64_t value);
    static bool GetBool(Key key);
    static void SetBool(Key key, bool value);
    static float GetFloat(Key key);
    static void SetFloat(Key key, float value);
    // A balance or tool count plus a payout, held at 0 and at the int limit instead of wrapping: a
    // stored balance may arrive from outside, in a cloud archive, at the limit already.
    static int SaturatedSum(int count, int amount);

    // The key's enumeration name, e.g. "Coins".
    static std::string_view Name(Key key);
    // The store entry of the key, e.g. "settings_Coins".
    static std::string EntryName(Key key);
    // The variant alternative of the key: 0 bool, 1 float, 2 int, 3 64-bit int.
    static std::size_t TypeOf(Key key);

    // Reads every key from the store again, after a restore wrote it from outside.
    void Reload();
    // Queues every key for the cloud archive again, so this device's progress replaces an older one.
    void QueueForArchive();

    // Records of play kept beside the keys, one store entry each: the best stars a level was
    // finished with (0 for a level never finished), and the onboarding steps already shown on this
    // installation.
    static int BestStars(int levelId);
    // Whether `entry` (a store entry name) is a level's best stars, which travel in the cloud archive.
    static bool IsBestStarsEntry(std::string_view entry);
    // Keeps `stars` for the level when they beat its record.
    static void RecordStars(int levelId, int stars);
    static bool OnboardingShown(std::string_view step);
    static void MarkOnboardingShown(std::string_view step);

  private:
    using Value = std::variant<bool, float, int, std::int64_t>;

    template <class T>
    T Get(Key key) const;
    template <class T>
    void Set(Key key, T value);
    void Load();
    Value ReadEntry(Key key, const Value& fallback) const;
    void WriteEntry(Key key, const Value& value);

    Engine::World& _world;
    OrventSDK::StoragerManager& _store;
    std::array<Value, KeyCount> _values;
};

}  // namespace Varnex
