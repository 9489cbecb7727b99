#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// The engine's key-value store of integers, floats and texts. Every write is committed before it
// returns, so a crash or a kill never loses an acknowledged write; reads come from memory.
// A key holds one type at a time; reading it as another type gives the caller's default, and
// setting it with another type replaces the old value.
class PreferencesStore final {
  public:
    // The store file "preferences.sqlite3" in dataDirectory (created when missing). A file that is
    // corrupt, not a database or of another layout is moved aside, kept, and every entry that can
    // still be read from it is carried into a fresh store, with log lines saying what came back and
    // what was lost; a folder that cannot hold the file gives a log line and an in-memory store, so
    // the game still runs. An empty (zero-byte) file, an entry of a type the store never writes, and
    // a read of a key as another type than it holds are each named in a log line.
    static std::unique_ptr<PreferencesStore> OpenInDirectory(const std::filesystem::path& dataDirectory);
    // A store that keeps nothing beyond the process (tests).
    static std::unique_ptr<PreferencesStore> InMemory();
    ~PreferencesStore();
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes are already durable; kept for callers that flush by habit.
    void Save() {}

    // False when the store lives in memory only, by request or because its file could not be used.
    bool IsPersistent() const;

  private:
    struct Impl;
    explicit PreferencesStore(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> _impl;
};

// The persistent data folder: $XDG_DATA_HOME/varnex when that is set and absolute, else
// ~/.local/share/varnex. The app's --data-dir option replaces it before the store is opened.
std::filesystem::path DefaultDataDirectory();

}  // namespace Engine
