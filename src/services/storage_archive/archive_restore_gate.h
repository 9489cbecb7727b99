#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "services/storage_archive/archive_records.h"

namespace OrventSDK {

// What a downloaded archive may write on this device. The game names the keys it keeps in the
// archive and their types, and judges whether the archive's progress may replace this device's:
// a server must never be able to overwrite keys it has no business with (the install id), nor
// quietly take away levels the player has reached here.
class ArchiveRestoreGate {
  public:
    virtual ~ArchiveRestoreGate() = default;

    // The type a restorable key is archived as; nothing for a key no archive may write.
    virtual std::optional<KeyType> RestorableType(std::string_view key) const = 0;
    enum class Verdict {
        // The archive's values replace this device's.
        Restore,
        // This device holds more progress: it stays, and goes up to the archive in its place.
        KeepLocal,
        // The archive cannot be read as progress of this game (a format from a later version):
        // nothing is written and nothing is sent over it.
        Refuse,
    };

    // The verdict on these entries (already cut to restorable keys of the right types); logs the
    // reason. The gate may clamp values in `entries` to what the game accepts.
    virtual Verdict Judge(std::vector<Category>& entries) = 0;
    // Called once restored entries are in the preferences.
    virtual void Restored() = 0;
    // Called on KeepLocal: this device's progress is queued for upload again.
    virtual void QueueLocalProgress() = 0;
};

}  // namespace OrventSDK
