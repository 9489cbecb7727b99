/*
 * Decides what a downloaded archive may change on this device. RestorableType admits entries by
 * stored name and gives the type each must have; Judge then checks the values, compares the
 * archive's progress with the local one and returns a verdict. Judge reads numbers and text
 * without testing their JSON kind, so it depends on entries that already have those types.
 * Restored and QueueLocalProgress carry the two outcomes back to PrefsSettings.
 */
#include "game/progress_archive.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

#include "framework/utility/debug.h"
#include "game/game_controller.h"
#include "game/prefs_settings.h"
#include "platform/engine/world.h"
#include "screens/pause/setting_audio_button.h"
#include "services/storage_archive/archives_manager.h"
#include "services/storage_archive/storager_manager.h"

namespace Varnex {
namespace {

using Debug = OrventFramework::Utility::Debug;
using OrventSDK::Category;
using OrventSDK::KeyType;
using OrventSDK::StoragerManager;
using Key = PrefsSettings::Key;

// Archive entries are compared under the store's own form of the name, so the plain entry name has
// to pass through StoredKey first.
std::string StoredEntry(Key key) {
    return StoragerManager::StoredKey(PrefsSettings::EntryName(key));
}

// How each kind of progress value travels: booleans and 64-bit numbers as their text.
KeyType ArchivedType(Key key) {
    // Must agree with the store calls in PrefsSettings::WriteEntry: Volume is Float, Coins is Int,
    // while Vibration and DailyLastDay are String.
    switch (PrefsSettings::TypeOf(key)) {
        case 1:
            return KeyType::Float;
        case 2:
            return KeyType::Int;
        default:
            return KeyType::String;
    }
}

// Star records, audio switches and the format entry are not keys, so they give nullopt here and
// are recognised separately in RestorableType.
std::optional<Key> KeyOf(std::string_view stored) {
    for (int index = 0; index < PrefsSettings::KeyCount; ++index) {
        if (StoredEntry(static_cast<Key>(index)) == stored) {
            return static_cast<Key>(index);
        }
    }
    return std::nullopt;
}

// Whether a text entry reads as the key's value: "True"/"False", or the decimal digits of a
// 64-bit number.
bool ReadsAsItsKey(Key key, const std::string& text) {
    // Applies the same rules as the parsing in PrefsSettings. Text let through here but unreadable
    // there would replace a good local value with the default on the next Load.
    if (PrefsSettings::TypeOf(key) == 0) {
        return text == "True" || text == "False";
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc{} && end == text.data() + text.size();
}

// Checks the values and clamps the counts a player can only gain to zero; false when a value
// cannot be read at all.
bool Sanitise(std::vector<Category>& entries) {
    for (Category& entry : entries) {
        const auto key = KeyOf(entry.k);
        // Entries outside the key table pass through unchecked and unchanged.
        if (!key) {
            continue;
        }
        if (entry.t == KeyType::String && !ReadsAsItsKey(*key, entry.v.get<std::string>())) {
            Debug::LogWarning("ProgressArchive.refuse " + entry.k + " = \"" + entry.v.get<std::string>() +
                              "\" is not a value of the key; progress untouched");
            return false;
        }
        // Coins at -5 becomes 0 and the rest of the archive stays usable. The level keys are
        // clamped too, before Judge compares them.
        if (entry.t == KeyType::Int && entry.v.get<int>() < 0) {
            Debug::LogWarning("ProgressArchive.clamp " + entry.k + " = " +
                              std::to_string(entry.v.get<int>()) + " to 0");
            entry.v = 0;
        }
    }
    return true;
}

int ArchivedInt(const std::vector<Category>& entries, std::string_view stored, int fallback) {
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [stored](const Category& entry) { return entry.k == stored; });
    return found == entries.end() ? fallback : found->v.get<int>();
}

}  // namespace

void ProgressArchive::Install(Engine::World& world) {
    // The gate keeps a reference to the world, so the world must outlive it.
    OrventSDK::ArchivesManager::Of(world).SetRestoreGate(std::make_unique<ProgressArchive>(world));
}

std::optional<KeyType> ProgressArchive::RestorableType(std::string_view key) const {
    if (key == StoragerManager::StoredKey(PrefsSettings::ProgressFormatEntry)) {
        return KeyType::Int;
    }
    if (const auto progressKey = KeyOf(key)) {
        return ArchivedType(*progressKey);
    }
    // IsBestStarsEntry expects the plain entry name, so the store's prefix is cut off first. The
    // starts_with test also keeps substr within the key's length.
    const std::string prefix = StoragerManager::StoredKey("");
    if (key.starts_with(prefix) && PrefsSettings::IsBestStarsEntry(key.substr(prefix.size()))) {
        return KeyType::Int;
    }
    const auto& switches = SettingAudioButton::SettingNames;
    const bool audioSwitch = std::any_of(switches.begin(), switches.end(), [key](const char* name) {
        return StoragerManager::StoredKey(name) == key;
    });
    return audioSwitch ? std::optional(KeyType::Int) : std::nullopt;
}

ProgressArchive::Verdict ProgressArchive::Judge(std::vector<Category>& entries) {
    // An archive without a format entry counts as the current format.
    const int format = ArchivedInt(entries, StoragerManager::StoredKey(PrefsSettings::ProgressFormatEntry),
                                   PrefsSettings::ProgressFormat);
    // Tested before the values are looked at, since a later layout may give them another meaning.
    // Format 2 is refused here; 1 or lower goes on.
    if (format > PrefsSettings::ProgressFormat) {
        Debug::LogWarning("ProgressArchive.refuse the archive's progress format " + std::to_string(format) +
                          " is newer than this game's " + std::to_string(PrefsSettings::ProgressFormat) +
                          "; progress untouched");
        return Verdict::Refuse;
    }
    if (!Sanitise(entries)) {
        return Verdict::Refuse;
    }
    // Called for its effect: it creates the settings if this is their first use, and the static
    // getters below need the instance.
    _world.Service<PrefsSettings>();
    // Pairs compare by first member, then second, so the current level only breaks a tie. With {7,
    // 3} here, an archive of {6, 9} is behind and {7, 5} is ahead. Levels missing from the archive
    // count as 0.
    const std::pair local{PrefsSettings::GetInt(Key::MaxLevelReached),
                          PrefsSettings::GetInt(Key::CurrentLevelID)};
    const std::pair archived{ArchivedInt(entries, StoredEntry(Key::MaxLevelReached), 0),
                             ArchivedInt(entries, StoredEntry(Key::CurrentLevelID), 0)};
    const std::string levels = "this device has reached level " + std::to_string(local.first + 1) +
                               ", the archive level " + std::to_string(archived.first + 1);
    // Equal progress is not less, so a tie restores the archive.
    if (archived < local) {
        Debug::Log("ProgressArchive.keep local progress: " + levels);
        return Verdict::KeepLocal;
    }
    Debug::Log("ProgressArchive.restore: " + levels);
    return Verdict::Restore;
}

void ProgressArchive::Restored() {
    // Memory still holds the values from before the restore, and a later QueueForArchive would
    // write them back over the restored ones. The game controller is told only after the reload,
    // so it finds the new values.
    _world.Service<PrefsSettings>().Reload();
    if (GameController::HasInstance()) {
        GameController::ProgressRestored();
    }
}

void ProgressArchive::QueueLocalProgress() {
    _world.Service<PrefsSettings>().QueueForArchive();
}

}  // namespace Varnex
