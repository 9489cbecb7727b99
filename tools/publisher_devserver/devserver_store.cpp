/*
 * Keeps archives, events, sessions and leaderboard rows behind one SQLite connection. The
 * constructor opens the database, creates missing tables and adds later columns. After that each
 * call for data takes the mutex, runs its SQL through a Statement local to the method and returns
 * copies, so results stay valid after the lock is released. Execute and ReadArchive take no lock:
 * they run with it held or during construction, and the mutex is not recursive. MergeArchive alone
 * opens a transaction, because it reads before it writes.
 */
#include "publisher_devserver/devserver_store.h"

#include <sqlite3.h>

#include <stdexcept>

#include "framework/utility/date_time.h"

namespace OrventSDK::DevServer {
namespace {

// A prepared statement that binds texts and integers by position and finalises itself.
class Statement final {
  public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string("dev server store: ") + sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text now, so a temporary such as content.dump()
        // in MergeArchive may be gone before Step runs.
        sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, int value) {
        sqlite3_bind_int(_statement, index, value);
        return *this;
    }
    Statement& Bind(int index, std::int64_t value) {
        sqlite3_bind_int64(_statement, index, value);
        return *this;
    }
    // True while a row is available.
    bool Step() {
        // An error throws instead of ending the rows, so a reading loop cannot take a failure for
        // the end of the results.
        const int rc = sqlite3_step(_statement);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            throw std::runtime_error(std::string("dev server store: ") +
                                     sqlite3_errmsg(sqlite3_db_handle(_statement)));
        }
        return rc == SQLITE_ROW;
    }
    std::string Text(int column) const {
        const auto* text = sqlite3_column_text(_statement, column);
        // The size is asked after the text, since it then refers to the UTF-8 form just fetched.
        // Using it keeps zero bytes inside a text, and the copy outlives the next Step.
        const int size = sqlite3_column_bytes(_statement, column);
        return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text), size);
    }
    int Integer(int column) const { return sqlite3_column_int(_statement, column); }
    std::int64_t Integer64(int column) const { return sqlite3_column_int64(_statement, column); }

  private:
    sqlite3_stmt* _statement = nullptr;
};

// IF NOT EXISTS leaves an older table as it is, so a column added here later must also go into
// kLaterColumns to reach existing files.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS archives (player TEXT PRIMARY KEY, version INTEGER NOT NULL, content TEXT NOT NULL,
                                     updated INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS events (id INTEGER PRIMARY KEY AUTOINCREMENT, path TEXT NOT NULL, player TEXT NOT NULL,
                                   device TEXT NOT NULL, body BLOB NOT NULL, headers TEXT NOT NULL DEFAULT '{}',
                                   received INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS ranks (player TEXT NOT NULL, board TEXT NOT NULL, value TEXT NOT NULL,
                                  extendField TEXT NOT NULL, userName TEXT NOT NULL, avatar TEXT NOT NULL,
                                  city TEXT NOT NULL, province TEXT NOT NULL, PRIMARY KEY (player, board));
CREATE TABLE IF NOT EXISTS sessions (id INTEGER PRIMARY KEY AUTOINCREMENT, player TEXT NOT NULL,
                                     started INTEGER NOT NULL);
)";

// Columns added since the first database files were written, each with the default old rows take.
constexpr const char* kLaterColumns[] = {
    "ALTER TABLE events ADD COLUMN headers TEXT NOT NULL DEFAULT '{}'",
    "ALTER TABLE events ADD COLUMN received INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE archives ADD COLUMN updated INTEGER NOT NULL DEFAULT 0",
};

std::int64_t Now() {
    return OrventFramework::Utility::DateTime::GetTimeStamp();
}

}  // namespace

DevServerStore::DevServerStore(const std::string& path) {
    if (sqlite3_open(path.c_str(), &_db) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails; the reason is copied before
        // the close that frees it.
        const std::string reason = _db != nullptr ? sqlite3_errmsg(_db) : "out of memory";
        sqlite3_close(_db);
        throw std::runtime_error("dev server store " + path + ": " + reason);
    }
    Execute("PRAGMA journal_mode=WAL");
    Execute(kSchema);
    AddMissingColumns();
}

DevServerStore::~DevServerStore() {
    sqlite3_close(_db);
}

void DevServerStore::AddMissingColumns() {
    // On a database that has the column already the statement fails harmlessly.
    for (const char* alter : kLaterColumns) {
        // Called directly, not through Execute, which would throw on the repeated column and keep
        // a database that is already up to date from opening.
        sqlite3_exec(_db, alter, nullptr, nullptr, nullptr);
    }
}

void DevServerStore::Execute(const char* sql) const {
    char* message = nullptr;
    if (sqlite3_exec(_db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string reason = message != nullptr ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error("dev server store: " + reason);
    }
}

std::optional<StoredArchive> DevServerStore::LoadArchive(const std::string& player) const {
    const std::lock_guard lock(_mutex);
    return ReadArchive(player);
}

// Kept apart from LoadArchive so that MergeArchive can read while it holds the lock. The player is
// the primary key, so one Step is enough.
std::optional<StoredArchive> DevServerStore::ReadArchive(const std::string& player) const {
    Statement select(_db, "SELECT version, content, updated FROM archives WHERE player = ?1");
    select.Bind(1, player);
    if (!select.Step()) {
        return std::nullopt;
    }
    return StoredArchive{select.Integer(0), select.Text(1), player, select.Integer64(2)};
}

std::vector<StoredArchive> DevServerStore::NewestArchives(int limit) const {
    const std::lock_guard lock(_mutex);
    // Archives with the same time are ordered by player, which keeps the list stable; rows from
    // before the updated column hold 0 and come last.
    Statement select(_db,
                     "SELECT version, content, player, updated FROM archives ORDER BY updated DESC, player "
                     "LIMIT ?1");
    select.Bind(1, limit);
    std::vector<StoredArchive> archives;
    while (select.Step()) {
        archives.push_back({select.Integer(0), select.Text(1), select.Text(2), select.Integer64(3)});
    }
    return archives;
}

void DevServerStore::MergeArchive(const std::string& player, int sentVersion,
                                  const nlohmann::ordered_json& batch) {
    const std::lock_guard lock(_mutex);
    // IMMEDIATE takes the database's write lock before the read, so no other connection can change
    // the archive between reading and writing it; the mutex only guards threads using this object.
    // It stands before the try so that a failed BEGIN is not followed by a ROLLBACK.
    Execute("BEGIN IMMEDIATE");
    try {
        const StoredArchive archive = ReadArchive(player).value_or(StoredArchive{});
        auto content = nlohmann::ordered_json::parse(archive.content, nullptr, false);
        if (!content.is_object()) {
            content = nlohmann::ordered_json::object();
        }
        for (const auto& [key, value] : batch.items()) {
            // Keys missing from the batch survive: {"a":"1","b":"2"} merged with {"b":"3"} gives
            // {"a":"1","b":"3"}.
            content[key] = value;
        }
        // In the conflict clause, version is the stored value and excluded.version the sent one:
        // stored 7 and sent 5 keep 7, though the merged content and the new time are still
        // written.
        Statement upsert(_db,
                         "INSERT INTO archives (player, version, content, updated) VALUES (?1, ?2, ?3, ?4) "
                         "ON CONFLICT(player) DO UPDATE SET version = max(version, excluded.version), "
                         "content = excluded.content, updated = excluded.updated");
        upsert.Bind(1, player).Bind(2, sentVersion).Bind(3, content.dump()).Bind(4, Now());
        upsert.Step();
        Execute("COMMIT");
    } catch (...) {
        // Without this the transaction would stay open on the shared connection, and the next
        // BEGIN would fail.
        Execute("ROLLBACK");
        throw;
    }
}

void DevServerStore::AddEvent(const StoredEvent& event) {
    const std::lock_guard lock(_mutex);
    Statement insert(_db,
                     "INSERT INTO events (path, player, device, body, headers, received) "
                     "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    insert.Bind(1, event.path).Bind(2, event.player).Bind(3, event.device).Bind(4, event.body);
    insert.Bind(5, event.headers).Bind(6, Now());
    insert.Step();
}

std::vector<StoredEvent> DevServerStore::Events(const std::string& pathPrefix) const {
    const std::lock_guard lock(_mutex);
    // substr compares literally, where LIKE would treat % and _ as wildcards and ignore ASCII
    // case. Sorting by id gives arrival order, which the dashboard walks backwards.
    Statement select(_db,
                     "SELECT path, player, device, body, headers, received FROM events "
                     "WHERE substr(path, 1, length(?1)) = ?1 ORDER BY id");
    select.Bind(1, pathPrefix);
    std::vector<StoredEvent> events;
    while (select.Step()) {
        events.push_back({select.Text(0), select.Text(1), select.Text(2), select.Text(3), select.Text(4),
                          select.Integer64(5)});
    }
    return events;
}

void DevServerStore::AddSession(const std::string& player) {
    const std::lock_guard lock(_mutex);
    Statement insert(_db, "INSERT INTO sessions (player, started) VALUES (?1, ?2)");
    insert.Bind(1, player).Bind(2, Now());
    insert.Step();
}

std::vector<StoredSession> DevServerStore::Sessions() const {
    const std::lock_guard lock(_mutex);
    Statement select(_db, "SELECT player, started FROM sessions ORDER BY id");
    std::vector<StoredSession> sessions;
    while (select.Step()) {
        sessions.push_back({select.Text(0), select.Integer64(1)});
    }
    return sessions;
}

int DevServerStore::PlayerCount() const {
    const std::lock_guard lock(_mutex);
    // UNION drops duplicates, so a player with three sessions and an archive counts once.
    // Leaderboard rows are not looked at.
    Statement select(_db,
                     "SELECT count(*) FROM (SELECT player FROM sessions UNION SELECT player FROM events "
                     "UNION SELECT player FROM archives) WHERE player != ''");
    select.Step();
    return select.Integer(0);
}

void DevServerStore::SaveRank(const RankEntry& entry) {
    const std::lock_guard lock(_mutex);
    // The key is player and board, so a new submission replaces the old row even when its value is
    // lower. The replacement gets a new rowid, which puts it behind earlier rows of equal value in
    // Ranks.
    Statement upsert(
        _db,
        "INSERT OR REPLACE INTO ranks (player, board, value, extendField, userName, avatar, city, "
        "province) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    upsert.Bind(1, entry.player).Bind(2, entry.board).Bind(3, entry.value).Bind(4, entry.extendField);
    upsert.Bind(5, entry.userName).Bind(6, entry.avatar).Bind(7, entry.city).Bind(8, entry.province);
    upsert.Step();
}

std::vector<RankEntry> DevServerStore::Ranks(const std::string& board) const {
    const std::lock_guard lock(_mutex);
    // The cast sorts by number: as texts, "99" would come before "100". Equal values keep the
    // order of submission through rowid.
    Statement select(_db,
                     "SELECT player, board, value, extendField, userName, avatar, city, province FROM ranks "
                     "WHERE board = ?1 ORDER BY CAST(value AS INTEGER) DESC, rowid");
    select.Bind(1, board);
    std::vector<RankEntry> rows;
    while (select.Step()) {
        rows.push_back({select.Text(0), select.Text(1), select.Text(2), select.Text(3), select.Text(4),
                        select.Text(5), select.Text(6), select.Text(7)});
    }
    return rows;
}

}  // namespace OrventSDK::DevServer
