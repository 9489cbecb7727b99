// Opens arbitrary bytes as a store file: whatever is found on disk, opening, reading and writing
// must neither crash nor leave the store unusable.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/preferences_store.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "varnex-prefs-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        Engine::Log::SetEnabled(false);
        return fs::path(pattern);
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& folder = Folder();
    for (const auto& entry : fs::directory_iterator(folder)) {
        fs::remove_all(entry.path());
    }
    std::ofstream(folder / "preferences.sqlite3", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    const auto store = Engine::PreferencesStore::OpenInDirectory(folder);
    if (!store->IsPersistent()) {
        std::abort();  // a damaged file must be replaced by a fresh store, not end persistence
    }
    store->GetInt("settings_Coins");
    store->GetString("settings_DailyLastDay");
    store->SetInt("settings_Coins", 1);
    if (store->GetInt("settings_Coins") != 1) {
        std::abort();
    }
    return 0;
}
