/*
 * Holds a typed value for each key in memory, filled once from the store with JSON defaults behind
 * it, and writes each change through at once. The type number in the key table steers everything:
 * which default is read, which store call carries the value, and which Get or Set accepts the key.
 * Because Set updates memory and store together, Load can rebuild the whole array from the store
 * without losing a change. Star records and onboarding flags bypass the array and go to the store
 * on each call.
 */
#include "game/prefs_settings.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "framework/utility/debug.h"
#include "platform/engine/resources.h"
#include "services/storage_archive/storager_manager.h"
#include "services/vocabulary/json_fields.h"

namespace Varnex {
namespace {

using Debug = OrventFramework::Utility::Debug;

struct KeyInfo {
    std::string_view name;
    // The variant alternative the key holds: 0 bool, 1 float, 2 int, 3 64-bit int.
    std::size_t type;
};

// Rows are found by the numeric value of Key, so they must stand in the enumeration's order: Coins
// = 5 reads the sixth row. A row left out would still compile, as the array fills up with an empty
// name and type 0. The names form the store entries, so renaming one cuts the key off from values
// already saved.
constexpr std::array<KeyInfo, PrefsSettings::KeyCount> Keys{{
    {"Vibration", 0},
    {"Volume", 1},
    {"CurrentLevelID", 2},
    {"ActualLevelID", 2},
    {"MaxLevelReached", 2},
    {"Coins", 2},
    {"RevertCount", 2},
    {"ShuffleCount", 2},
    {"TipsCount", 2},
    {"DailyDays", 2},
    {"DailyLastDay", 3},
}};

// A Key cast from a number outside the table makes at() throw std::out_of_range, before callers
// use the same number to index _values unchecked.
const KeyInfo& Info(PrefsSettings::Key key) {
    return Keys.at(static_cast<std::size_t>(key));
}

// Gives the number used in the key table, which is also the position of T in the Value variant;
// all three must stay in step.
template <class T>
constexpr std::size_t TypeIndex() {
    if constexpr (std::is_same_v<T, bool>) {
        return 0;
    } else if constexpr (std::is_same_v<T, float>) {
        return 1;
    } else if constexpr (std::is_same_v<T, int>) {
        return 2;
    } else {
        return 3;
    }
}

std::optional<std::int64_t> ParseLong(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12a" yields 12 without an error
    // and only the end check rejects it. A number beyond 64 bits is reported through the error
    // code.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Accepts exactly the two spellings WriteEntry produces; "true" or "1" gives nullopt, and
// ReadEntry then falls back to the default.
std::optional<bool> ParseBool(std::string_view text) {
    if (text == "True") {
        return true;
    }
    if (text == "False") {
        return false;
    }
    return std::nullopt;
}

// A default of the asset, or the type's zero when the asset lacks it or holds another kind of value.
template <class T>
T DefaultFrom(const nlohmann::json& defaults, std::string_view name) {
    const auto found = defaults.find(name);
    if (found == defaults.end()) {
        return T{};
    }
    // The kind is checked before get<T>(), which would throw for some mismatches and quietly
    // convert others, such as 2.5 to the int 2. A float key also takes a whole number, so a volume
    // of 1 is accepted.
    bool fits = false;
    if constexpr (std::is_same_v<T, bool>) {
        fits = found->is_boolean();
    } else if constexpr (std::is_same_v<T, float>) {
        fits = found->is_number() && OrventSDK::JsonFields::FitsNumber<T>(*found);
    } else {
        fits = found->is_number_integer() && OrventSDK::JsonFields::FitsNumber<T>(*found);
    }
    if (!fits) {
        Debug::LogWarning("PrefsSettings.Load.default." + std::string(name) + " = " + found->dump() +
                          " is not of the key's type or out of its range; using 0");
        return T{};
    }
    return found->get<T>();
}

}  // namespace

PrefsSettings::PrefsSettings(Engine::World& world)
    : _world(world), _store(world.Service<OrventSDK::StoragerManager>()) {
    Load();
    // A store without this entry reads as 0, which differs from 1, so the first run stamps it.
    // Later runs find 1 and write nothing, so merely starting the game queues nothing.
    if (_store.GetInt(ProgressFormatEntry, 0) != ProgressFormat) {
        _store.SetInt(ProgressFormatEntry, ProgressFormat);
    }
}

std::size_t PrefsSettings::TypeOf(Key key) {
    return Info(key).type;
}

void PrefsSettings::Reload() {
    Load();
}

// Rewrites values even though they have not changed, because the write itself is what queues an
// entry. The format goes along so that the device receiving the archive can judge its layout.
void PrefsSettings::QueueForArchive() {
    for (int index = 0; index < KeyCount; ++index) {
        WriteEntry(static_cast<Key>(index), _values[static_cast<std::size_t>(index)]);
    }
    _store.SetInt(ProgressFormatEntry, ProgressFormat);
}

std::string_view PrefsSettings::Name(Key key) {
    return Info(key).name;
}

std::string PrefsSettings::EntryName(Key key) {
    return "settings_" + std::string(Name(key));
}

// Replaces every element of _values. A key the store does not hold returns to its default, on a
// Reload as well as at the start.
void PrefsSettings::Load() {
    nlohmann::json defaults = nlohmann::json::object();
    if (const auto text = _world.GetResources().LoadText("settings/prefs_settings")) {
        // The last argument turns parse exceptions off: broken text gives a discarded value, which
        // fails the object test just as a valid array would. DefaultFrom relies on getting an
        // object here.
        defaults = nlohmann::json::parse(*text, nullptr, false);
        if (!defaults.is_object()) {
            Debug::LogError(
                "PrefsSettings.Load = settings/prefs_settings is not a JSON object; using zero defaults");
            defaults = nlohmann::json::object();
        }
    }
    for (int index = 0; index < KeyCount; ++index) {
        const auto key = static_cast<Key>(index);
        Value fallback;
        // The fallback must hold the alternative of the key's own type even when its value is
        // zero, since ReadEntry picks the store call by the fallback's index.
        switch (Info(key).type) {
            case 0:
                fallback = DefaultFrom<bool>(defaults, Name(key));
                break;
            case 1:
                fallback = DefaultFrom<float>(defaults, Name(key));
                break;
            case 2:
                fallback = DefaultFrom<int>(defaults, Name(key));
                break;
            default:
                fallback = DefaultFrom<std::int64_t>(defaults, Name(key));
                break;
        }
        _values[static_cast<std::size_t>(index)] = ReadEntry(key, fallback);
    }
}

PrefsSettings::Value PrefsSettings::ReadEntry(Key key, const Value& fallback) const {
    const std::string entry = EntryName(key);
    if (!_store.HasKey(entry)) {
        return fallback;
    }
    // Floats and ints have store calls of their own; bools and 64-bit numbers leave the switch and
    // are read as text. This has to mirror WriteEntry.
    switch (fallback.index()) {
        case 1:
            return _store.GetFloat(entry, std::get<float>(fallback));
        case 2:
            return _store.GetInt(entry, std::get<int>(fallback));
        default:
            break;
    }
    const std::string text = _store.GetString(entry);
    if (fallback.index() == 0) {
        if (const auto parsed = ParseBool(text)) {
            return *parsed;
        }
    } else if (const auto parsed = ParseLong(text)) {
        return *parsed;
    }
    // The unreadable text stays in the store until the next Set or QueueForArchive overwrites it.
    Debug::LogError("PrefsSettings.Load." + entry + " = \"" + text + "\" is unreadable; using the default");
    return fallback;
}

void PrefsSettings::WriteEntry(Key key, const Value& value) {
    const std::string entry = EntryName(key);
    switch (value.index()) {
        case 0:
            _store.SetString(entry, std::get<bool>(value) ? "True" : "False");
            break;
        case 1:
            _store.SetFloat(entry, std::get<float>(value));
            break;
        case 2:
            _store.SetInt(entry, std::get<int>(value));
            break;
        default:
            _store.SetString(entry, std::to_string(std::get<std::int64_t>(value)));
            break;
    }
}

template <class T>
T PrefsSettings::Get(Key key) const {
    // Checked before std::get, so a wrong type gives the documented error instead of
    // std::bad_variant_access.
    if (Info(key).type != TypeIndex<T>()) {
        throw std::logic_error("Incorrect settings type");
    }
    return std::get<T>(_values[static_cast<std::size_t>(key)]);
}

template <class T>
void PrefsSettings::Set(Key key, T value) {
    if (Info(key).type != TypeIndex<T>()) {
        throw std::logic_error("Incorrect settings type");
    }
    // The type check has passed by now, so a refused call changes neither memory nor store. An
    // equal value is not filtered out: it is written again.
    _values[static_cast<std::size_t>(key)] = value;
    WriteEntry(key, _values[static_cast<std::size_t>(key)]);
}

// Adds in 64 bits, where two ints cannot overflow, and clamps afterwards: 2147483647 + 50 stays
// 2147483647, and 10 + -30 gives 0.
int PrefsSettings::SaturatedSum(int count, int amount) {
    const std::int64_t sum = std::int64_t{count} + amount;
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

namespace {
constexpr std::string_view BestStarsPrefix = "best_stars_";
}

int PrefsSettings::BestStars(int levelId) {
    return Instance()._store.GetInt(std::string(BestStarsPrefix) + std::to_string(levelId));
}

// "best_stars_12" passes, "best_stars_-3" does not, in line with RecordStars, which refuses
// negative levels. The bare prefix needs its own test because all_of is true for an empty range.
bool PrefsSettings::IsBestStarsEntry(std::string_view entry) {
    if (!entry.starts_with(BestStarsPrefix) || entry.size() == BestStarsPrefix.size()) {
        return false;
    }
    const std::string_view id = entry.substr(BestStarsPrefix.size());
    return std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A record only rises: with 2 stars stored, another 2 writes nothing and 3 replaces it.
void PrefsSettings::RecordStars(int levelId, int stars) {
    if (levelId < 0 || stars <= BestStars(levelId)) {
        return;
    }
    Instance()._store.SetInt(std::string(BestStarsPrefix) + std::to_string(levelId), stars);
}

bool PrefsSettings::OnboardingShown(std::string_view step) {
    return Instance()._store.GetInt("onboarding_" + std::string(step)) != 0;
}

void PrefsSettings::MarkOnboardingShown(std::string_view step) {
    Instance()._store.SetInt("onboarding_" + std::string(step), 1);
}

// The typed accessors fix T for the checks in Get and Set, so GetInt on DailyLastDay throws even
// if the number would fit an int.
int PrefsSettings::GetInt(Key key) {
    return Instance().Get<int>(key);
}
void PrefsSettings::SetInt(Key key, int value) {
    Instance().Set(key, value);
}
std::int64_t PrefsSettings::GetLong(Key key) {
    return Instance().Get<std::int64_t>(key);
}
void PrefsSettings::SetLong(Key key, std::int64_t value) {
    Instance().Set(key, value);
}
bool PrefsSettings::GetBool(Key key) {
    return Instance().Get<bool>(key);
}
void PrefsSettings::SetBool(Key key, bool value) {
    Instance().Set(key, value);
}
float PrefsSettings::GetFloat(Key key) {
    return Instance().Get<float>(key);
}
void PrefsSettings::SetFloat(Key key, float value) {
    Instance().Set(key, value);
}

}  // namespace Varnex
