#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace OrventSDK::DevServer {

// A player's cloud archive: its version and the key -> entry text object as JSON text.
struct StoredArchive {
    int version = 0;
    std::string content = "{}";
    std::string player;
    // Unix milliseconds of the last upload that changed it.
    std::int64_t updated = 0;
};

// One report the client sent to an event or tracking path, kept for tests to inspect.
struct StoredEvent {
    std::string path;
    std::string player;
    std::string device;
    std::string body;
    // Every request header as a JSON object of texts, so tests can check what travelled beside the body.
    std::string headers = "{}";
    // Unix milliseconds of its arrival, stamped by the store.
    std::int64_t received = 0;
};

// One login: a player starting the game.
struct StoredSession {
    std::string player;
    std::int64_t started = 0;
};

// One leaderboard row as submitted.
struct RankEntry {
    std::string player;
    std::string board;
    std::string value;
    std::string extendField;
    std::string userName;
    std::string avatar;
    std::string city;
    std::string province;
};

// The dev server's data in SQLite (a file, or ":memory:"). Serving threads share it, so every
// call is locked; every statement binds its values.
class DevServerStore final {
  public:
    // Throws std::runtime_error when the database cannot be opened or laid out.
    explicit DevServerStore(const std::string& path);
    ~DevServerStore();
    DevServerStore(const DevServerStore&) = delete;
    DevServerStore& operator=(const DevServerStore&) = delete;

    std::optional<StoredArchive> LoadArchive(const std::string& player) const;
    // Merges the entries of `batch` (key -> entry text) into the player's archive and keeps the
    // higher of the stored and the sent version.
    void MergeArchive(const std::string& player, int sentVersion, const nlohmann::ordered_json& batch);
    // The newest first, at most `limit`.
    std::vector<StoredArchive> NewestArchives(int limit) const;
    void AddEvent(const StoredEvent& event);
    std::vector<StoredEvent> Events(const std::string& pathPrefix) const;
    void AddSession(const std::string& player);
    std::vector<StoredSession> Sessions() const;
    // Everyone who logged in, reported or uploaded under a non-empty identity.
    int PlayerCount() const;
    void SaveRank(const RankEntry& entry);
    // The board's rows, highest value (read as an integer) first.
    std::vector<RankEntry> Ranks(const std::string& board) const;

  private:
    void Execute(const char* sql) const;
    void AddMissingColumns();
    // The caller holds the lock.
    std::optional<StoredArchive> ReadArchive(const std::string& player) const;

    mutable std::mutex _mutex;
    sqlite3* _db = nullptr;
};

}  // namespace OrventSDK::DevServer
