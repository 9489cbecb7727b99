#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "platform/engine/registered_instance.h"
#include "platform/engine/world.h"

namespace Engine {
class PreferencesStore;
}

namespace Varnex {

// Everything the game remembers between sessions: one typed value per key, held in memory and
// written through to the engine's preferences store on every Set under "settings_" + the key's
// name. Reading or writing a key as the wrong type is a programming error and throws
// std::logic_error("Incorrect settings type"), leaving the value as it was.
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

    explicit PrefsSettings(Engine::World& world);

    static int GetInt(Key key);
    static void SetInt(Key key, int value);
    static std::int64_t GetLong(Key key);
    static void SetLong(Key key, std::int64_t value);
    static bool GetBool(Key key);
    static void SetBool(Key key, bool value);
    static float GetFloat(Key key);
    static void SetFloat(Key key, float value);

    // The key's enumeration name, e.g. "Coins".
    static std::string_view Name(Key key);
    // The store entry of the key, e.g. "settings_Coins".
    static std::string EntryName(Key key);

    // Records of play kept beside the keys, one store entry each: the best stars a level was
    // finished with (0 for a level never finished), and the onboarding steps already shown on this
    // installation.
    static int BestStars(int levelId);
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
    void Load(Engine::World& world);
    Value ReadEntry(Key key, const Value& fallback) const;
    void WriteEntry(Key key, const Value& value);

    Engine::PreferencesStore& _store;
    std::array<Value, KeyCount> _values;
};

}  // namespace Varnex
