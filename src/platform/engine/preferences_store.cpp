#include "platform/engine/preferences_store.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>

#include "platform/engine/log.h"
#include "platform/engine/preferences_salvage.h"

namespace fs = std::filesystem;

namespace Engine {
namespace {

constexpr std::string_view kFileName = "preferences.sqlite3";
// Recovered keys a log line names before it only counts the rest.
constexpr int kKeysNamed = 40;

using Value = std::variant<int, float, std::string>;

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};
using ValueMap = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using DatabaseHandle = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// Why a file could not be opened as a store: Corrupt files are moved aside and replaced, while
// Unavailable ones (no permission, no space, locked) are left untouched for the player to fix.
enum class OpenStatus { Opened, Corrupt, Unavailable };

struct Failure {
    OpenStatus status;
    std::string reason;
};
using Outcome = std::optional<Failure>;  // empty when the step succeeded

// The SQLite file behind a persistent store: one table of key and value, where SQLite's own type
// of the value (integer, real, text) says which of the three kinds the key holds. Each statement
// runs in autocommit, so every write is one committed transaction by the time it returns.
class StoreFile final {
  public:
    struct Opening {
        OpenStatus status = OpenStatus::Unavailable;
        std::string reason;
        std::unique_ptr<StoreFile> file;
        ValueMap values;
    };

    static Opening Open(const fs::path& path);

    // Each returns an empty text on success, else SQLite's reason.
    std::string Write(std::string_view key, const Value& value);
    // Runs the writes as one transaction, committed once (many writes, as a recovery makes);
    // empty on success, else SQLite's reason, with none of the writes kept.
    std::string InOneCommit(const std::function<void()>& writes);
    std::string Delete(std::string_view key);
    std::string DeleteAll();

  private:
    explicit StoreFile(DatabaseHandle db) : _db(std::move(db)) {}
    Outcome Prepare();
    Outcome Load(ValueMap& values);
    std::string Run(sqlite3_stmt* statement);

    DatabaseHandle _db;
    Statement _upsert;
    Statement _delete;
    Statement _deleteAll;
};

// Only conditions around the file (permissions, locks, the disk, memory) leave it in place; any
// other failure comes from what the file holds, which SQLite reports under several codes (a damaged
// header reads as an unsupported format, a damaged schema as a plain error).
Failure FailureOf(sqlite3* db, int resultCode) {
    bool environmental = false;
    for (const int code : {SQLITE_CANTOPEN, SQLITE_READONLY, SQLITE_PERM, SQLITE_AUTH, SQLITE_BUSY,
                           SQLITE_LOCKED, SQLITE_IOERR, SQLITE_FULL, SQLITE_NOMEM, SQLITE_NOLFS}) {
        environmental = environmental || (resultCode & 0xff) == code;
    }
    return {environmental ? OpenStatus::Unavailable : OpenStatus::Corrupt,
            db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode)};
}

std::string ColumnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)))
                : std::string();
}

// Runs a statement and gathers the first column of every row into one text, each followed by ";".
Outcome QueryColumn(sqlite3* db, const char* sql, std::string& answer) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    const Statement statement(raw);
    while (rc == SQLITE_OK && (rc = sqlite3_step(raw)) == SQLITE_ROW) {
        answer += ColumnText(raw, 0) + ";";
        rc = SQLITE_OK;
    }
    return rc == SQLITE_DONE ? Outcome() : FailureOf(db, rc);
}

// Only reads, so a file that turns out not to be ours is set aside exactly as it was found. The
// table must be exactly ours: another program's "preferences" table would take writes we could not
// read back.
Outcome CheckFile(sqlite3* db) {
    std::string check;
    // The first statement reads the header, so a file that is not a database fails here.
    if (auto failure = QueryColumn(db, "PRAGMA quick_check", check)) {
        return failure;
    }
    if (check != "ok;") {
        // SQLite reports up to a hundred problems, each on a line of its own; the first few on one
        // line say enough.
        std::replace(check.begin(), check.end(), '\n', ' ');
        return Failure{OpenStatus::Corrupt, "integrity check failed: " + check.substr(0, 240)};
    }
    std::string columns;
    if (auto failure =
            QueryColumn(db, "SELECT name || ':' || pk FROM pragma_table_info('preferences')", columns)) {
        return failure;
    }
    if (!columns.empty() && columns != "key:1;value:0;") {
        return Failure{OpenStatus::Corrupt, "its preferences table has another layout"};
    }
    return std::nullopt;
}

Outcome SetUpFile(sqlite3* db) {
    std::string journal;
    if (auto failure = QueryColumn(db, "PRAGMA journal_mode=WAL", journal)) {
        return failure;
    }
    if (journal != "wal;") {
        return Failure{OpenStatus::Unavailable,
                       "the write-ahead log cannot be used (journal mode " + journal + ")"};
    }
    // NORMAL syncs the log only at checkpoints; a committed write is then in the log file and the
    // operating system's cache, which survives the process being killed or crashing at any point.
    // Only a power cut or kernel crash could drop the last writes, and even then the file stays
    // consistent; FULL would buy that at an fsync per write, far above what a settings write may cost.
    const std::string createTable = "CREATE TABLE IF NOT EXISTS " + std::string(kPreferencesTable);
    for (const char* sql : {"PRAGMA synchronous=NORMAL", createTable.c_str()}) {
        if (const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr); rc != SQLITE_OK) {
            return FailureOf(db, rc);
        }
    }
    return std::nullopt;
}

std::optional<Value> ReadValue(sqlite3_stmt* row) {
    switch (sqlite3_column_type(row, 1)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 number = sqlite3_column_int64(row, 1);
            if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
                return std::nullopt;
            }
            return Value(static_cast<int>(number));
        }
        case SQLITE_FLOAT:
            return Value(static_cast<float>(sqlite3_column_double(row, 1)));
        case SQLITE_NULL:
            // SQLite keeps a NaN as NULL, and only SetFloat can have written one.
            return Value(std::numeric_limits<float>::quiet_NaN());
        case SQLITE_TEXT:
            return Value(ColumnText(row, 1));
        default:
            return std::nullopt;
    }
}

// Text from a file as a log line can show it: a damaged file may hold any bytes (SQLite quotes
// them in its messages too), and none of them may break the line or pass for another one.
std::string Escaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '"' || c == '\\') {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", byte);
            escaped += code;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string Quoted(std::string_view key) {
    return "\"" + Escaped(key) + "\"";
}

const char* KindName(const Value& value) {
    static constexpr const char* kNames[] = {"an integer", "a float", "a text"};
    return kNames[value.index()];
}

// The key (column 0) and value (column 1) of a row; a value of a type this store never writes
// (a blob, an integer beyond 32 bits) is named with its key in a log line and left out.
std::optional<std::pair<std::string, Value>> ReadEntry(sqlite3_stmt* row) {
    std::string key = ColumnText(row, 0);
    if (auto value = ReadValue(row)) {
        return std::pair(std::move(key), std::move(*value));
    }
    Log::Warning("PreferencesStore: ignored the entry " + Quoted(key) +
                 ": its value is of a type this store never writes");
    return std::nullopt;
}

StoreFile::Opening StoreFile::Open(const fs::path& path) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto file = std::unique_ptr<StoreFile>(new StoreFile(DatabaseHandle(raw)));
    Opening opening;
    Outcome failure = rc == SQLITE_OK ? CheckFile(raw) : FailureOf(raw, rc);
    if (!failure) {
        failure = SetUpFile(raw);
    }
    if (!failure) {
        failure = file->Prepare();
    }
    if (!failure) {
        failure = file->Load(opening.values);
    }
    if (failure) {
        opening.status = failure->status;
        opening.reason = std::move(failure->reason);
    } else {
        opening.status = OpenStatus::Opened;
        opening.file = std::move(file);
    }
    return opening;
}

Outcome StoreFile::Prepare() {
    const std::pair<Statement*, const char*> statements[] = {
        {&_upsert,
         "INSERT INTO preferences (key, value) VALUES (?1, ?2)"
         " ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&_delete, "DELETE FROM preferences WHERE key = ?1"},
        {&_deleteAll, "DELETE FROM preferences"},
    };
    for (const auto& [statement, sql] : statements) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(_db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement->reset(raw);
        if (rc != SQLITE_OK) {
            return FailureOf(_db.get(), rc);
        }
    }
    return std::nullopt;
}

Outcome StoreFile::Load(ValueMap& values) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(_db.get(), "SELECT key, value FROM preferences", -1, &raw, nullptr);
    const Statement select(raw);
    while (rc == SQLITE_OK && (rc = sqlite3_step(raw)) == SQLITE_ROW) {
        if (auto entry = ReadEntry(raw)) {
            values.insert_or_assign(std::move(entry->first), std::move(entry->second));
        }
        rc = SQLITE_OK;
    }
    return rc == SQLITE_DONE ? Outcome() : FailureOf(_db.get(), rc);
}

std::string StoreFile::Run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE ? std::string() : std::string(sqlite3_errmsg(_db.get()));
}

std::string StoreFile::Write(std::string_view key, const Value& value) {
    sqlite3_stmt* statement = _upsert.get();
    // The texts outlive the step, so SQLite may read them in place instead of copying.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, 2, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        sqlite3_bind_double(statement, 2, *real);
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    return Run(statement);
}

std::string StoreFile::InOneCommit(const std::function<void()>& writes) {
    // Without a transaction each write still commits on its own.
    const bool began = sqlite3_exec(_db.get(), "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    writes();
    if (!began) {
        return {};
    }
    if (sqlite3_exec(_db.get(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        return {};
    }
    std::string reason = sqlite3_errmsg(_db.get());
    sqlite3_exec(_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return reason;
}

std::string StoreFile::Delete(std::string_view key) {
    sqlite3_bind_text(_delete.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Run(_delete.get());
}

std::string StoreFile::DeleteAll() {
    return Run(_deleteAll.get());
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    return stamp;
}

// Renames the file and its log file to "<name>.corrupt-<stamp>" (and "...-wal"), so the copy set
// aside still opens as it was and a stale log cannot be replayed into the fresh store.
fs::path MoveAside(const fs::path& file, std::error_code& error) {
    const std::string stamp = ".corrupt-" + UtcStamp();
    fs::path aside = file;
    aside += stamp;
    for (int attempt = 2; fs::exists(aside, error); ++attempt) {
        aside = file;
        aside += stamp + "-" + std::to_string(attempt);
    }
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::path from = file;
        from += suffix;
        if (suffix[0] != '\0' && !fs::exists(from, error)) {
            continue;
        }
        fs::path to = aside;
        to += suffix;
        fs::rename(from, to, error);
        if (error) {
            break;
        }
    }
    return aside;
}

// A store file of no bytes opens as a fresh store; it cannot be told apart from a first run
// except here, and a player who had progress needs to see why it is gone.
void WarnIfEmpty(const fs::path& path) {
    std::error_code error;
    fs::path log = path;
    log += "-wal";
    const auto bytes = [&error](const fs::path& file) {
        return fs::is_regular_file(file, error) ? fs::file_size(file, error) : std::uintmax_t{0};
    };
    if (fs::is_regular_file(path, error) && bytes(path) == 0 && bytes(log) == 0) {
        Log::Warning("PreferencesStore: " + path.string() +
                     " is empty (0 bytes): there is no saved progress to read, starting from defaults");
    }
}

std::string DescribeGap(const PreferencesSalvage::Gap& gap) {
    if (!gap.after && !gap.until) {
        return "every entry";
    }
    const std::string after = gap.after ? " after " + Quoted(*gap.after) : "";
    const std::string before = gap.until ? " before " + Quoted(*gap.until) : "";
    return "the entries" + after + (gap.after && gap.until ? " and" : "") + before;
}

// Copies every entry that still reads back from the damaged file set aside into the fresh store,
// and says what came back and what did not.
void Salvage(const fs::path& aside, StoreFile& fresh, ValueMap& values) {
    PreferencesSalvage salvage(aside);
    std::string recovered;
    int count = 0;
    const std::string failure = fresh.InOneCommit([&] {
        salvage.ReadEntries([&](sqlite3_stmt& row) {
            auto entry = ReadEntry(&row);
            if (!entry) {
                return;
            }
            if (const std::string refused = fresh.Write(entry->first, entry->second); !refused.empty()) {
                Log::Error("PreferencesStore: could not keep the recovered " + Quoted(entry->first) + " (" +
                           refused + "); it lasts only for this run");
            }
            if (count < kKeysNamed) {
                recovered += (count == 0 ? "" : ", ") + Quoted(entry->first);
            }
            ++count;
            values.insert_or_assign(std::move(entry->first), std::move(entry->second));
        });
    });
    if (!failure.empty()) {
        Log::Error("PreferencesStore: could not keep the recovered entries (" + failure +
                   "); they last only for this run");
    }
    if (!salvage.Failure().empty()) {
        Log::Error("PreferencesStore: nothing could be read back from " + aside.string() + " (" +
                   Escaped(salvage.Failure()) + "); started from defaults");
        return;
    }
    const std::string more = count > kKeysNamed ? " and " + std::to_string(count - kKeysNamed) + " more" : "";
    Log::Warning("PreferencesStore: recovered " + std::to_string(count) + " entries from " + aside.string() +
                 (count > 0 ? ": " + recovered + more : std::string()));
    for (const PreferencesSalvage::Gap& gap : salvage.Gaps()) {
        if (gap.readFromCells == 0) {
            Log::Error("PreferencesStore: lost " + DescribeGap(gap) + " of " + aside.string() +
                       ", which could not be read");
        } else {
            Log::Warning("PreferencesStore: where " + DescribeGap(gap) + " of " + aside.string() +
                         " could not be read, " + std::to_string(gap.readFromCells) +
                         " were read from the cells of its damaged pages; any others there are lost");
        }
    }
}

void LogInMemoryFallback(const fs::path& dataDirectory, std::string_view reason) {
    Log::Error("PreferencesStore: cannot keep preferences in " + dataDirectory.string() + " (" +
               Escaped(reason) + "); they last only for this run");
}

}  // namespace

struct PreferencesStore::Impl {
    std::unique_ptr<StoreFile> file;  // null for a store in memory
    ValueMap values;

    // Keys already named for being read as another type than they hold.
    mutable std::unordered_set<std::string, KeyHash, std::equal_to<>> misread;

    template <typename T>
    const T* Find(std::string_view key) const {
        const auto found = values.find(key);
        if (found == values.end()) {
            return nullptr;
        }
        const T* value = std::get_if<T>(&found->second);
        if (value == nullptr && misread.emplace(key).second) {
            Log::Warning("PreferencesStore: " + Quoted(key) + " holds " + KindName(found->second) +
                         ", read as " + KindName(Value(T{})) + "; answering the default");
        }
        return value;
    }

    // The value in memory is kept even when the file refuses it, so the run goes on consistently.
    void Set(std::string_view key, Value value) {
        if (file) {
            LogWriteFailure("write", key, file->Write(key, value));
        }
        if (const auto found = values.find(key); found != values.end()) {
            found->second = std::move(value);
        } else {
            values.emplace(std::string(key), std::move(value));
        }
    }

    static void LogWriteFailure(std::string_view operation, std::string_view key, const std::string& reason) {
        if (!reason.empty()) {
            Log::Error("PreferencesStore: could not " + std::string(operation) + " " + Quoted(key) + " (" +
                       reason + "); the change lasts only for this run");
        }
    }
};

PreferencesStore::PreferencesStore(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

PreferencesStore::~PreferencesStore() = default;

std::unique_ptr<PreferencesStore> PreferencesStore::InMemory() {
    return std::unique_ptr<PreferencesStore>(new PreferencesStore(std::make_unique<Impl>()));
}

std::unique_ptr<PreferencesStore> PreferencesStore::OpenInDirectory(const fs::path& dataDirectory) {
    std::error_code error;
    fs::create_directories(dataDirectory, error);
    if (error) {
        LogInMemoryFallback(dataDirectory, error.message());
        return InMemory();
    }
    const fs::path path = dataDirectory / kFileName;
    WarnIfEmpty(path);
    auto opening = StoreFile::Open(path);
    if (opening.status == OpenStatus::Corrupt) {
        const fs::path aside = MoveAside(path, error);
        if (error) {
            LogInMemoryFallback(dataDirectory, path.string() + " is unusable (" + opening.reason +
                                                   ") and could not be moved aside: " + error.message());
            return InMemory();
        }
        Log::Error("PreferencesStore: " + path.string() + " is damaged (" + Escaped(opening.reason) +
                   "); moved it aside to " + aside.string() + " and recovering what can be read of it");
        opening = StoreFile::Open(path);
        if (opening.status == OpenStatus::Opened) {
            Salvage(aside, *opening.file, opening.values);
        }
    }
    if (opening.status != OpenStatus::Opened) {
        LogInMemoryFallback(dataDirectory, opening.reason);
        return InMemory();
    }
    auto impl = std::make_unique<Impl>();
    impl->file = std::move(opening.file);
    impl->values = std::move(opening.values);
    return std::unique_ptr<PreferencesStore>(new PreferencesStore(std::move(impl)));
}

int PreferencesStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = _impl->Find<int>(key);
    return value ? *value : defaultValue;
}

float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = _impl->Find<float>(key);
    return value ? *value : defaultValue;
}

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = _impl->Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void PreferencesStore::SetInt(std::string_view key, int value) {
    _impl->Set(key, value);
}

void PreferencesStore::SetFloat(std::string_view key, float value) {
    _impl->Set(key, value);
}

void PreferencesStore::SetString(std::string_view key, std::string_view value) {
    _impl->Set(key, std::string(value));
}

bool PreferencesStore::HasKey(std::string_view key) const {
    return _impl->values.contains(key);
}

void PreferencesStore::DeleteKey(std::string_view key) {
    if (_impl->file) {
        Impl::LogWriteFailure("delete", key, _impl->file->Delete(key));
    }
    if (const auto found = _impl->values.find(key); found != _impl->values.end()) {
        _impl->values.erase(found);
    }
}

void PreferencesStore::DeleteAll() {
    if (_impl->file) {
        Impl::LogWriteFailure("delete", "every key", _impl->file->DeleteAll());
    }
    _impl->values.clear();
}

bool PreferencesStore::IsPersistent() const {
    return _impl->file != nullptr;
}

fs::path DefaultDataDirectory() {
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && fs::path(dataHome).is_absolute()) {
        return fs::path(dataHome) / "varnex";
    }
    const char* home = std::getenv("HOME");
    if (!home || *home == '\0') {
        // Started without a login environment (a service, a bare exec): the account's home instead.
        const passwd* account = getpwuid(getuid());
        home = account && account->pw_dir ? account->pw_dir : "";
    }
    return fs::path(home) / ".local/share/varnex";
}

}  // namespace Engine
