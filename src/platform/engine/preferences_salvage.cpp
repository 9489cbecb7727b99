#include "platform/engine/preferences_salvage.h"

#include <sqlite3.h>

#include <algorithm>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/engine/preferences_page_scan.h"
#include "platform/engine/ui/utf8.h"

namespace fs = std::filesystem;

namespace Engine {
namespace {

// Damaged spots a walk searches past, and seeks all searches may take, before the rest is given
// up: a file damaged all over must not hold up the start of the game (a search takes a few hundred
// seeks of a few microseconds each).
constexpr int kMaxResumes = 16;
constexpr int kSeekBudget = 4096;
// Bytes beyond the longer bound that a search for the next readable key resolves.
constexpr std::size_t kSearchPrecision = 8;

fs::path WithSuffix(fs::path path, const char* suffix) {
    path += suffix;
    return path;
}

// The byte string halfway between two others, read as base-256 fractions of `width` digits.
std::string Midpoint(const std::string& low, const std::string& high, std::size_t width) {
    const auto digit = [width](const std::string& text, std::size_t i) {
        return i < text.size() && i < width ? static_cast<unsigned char>(text[i]) : 0u;
    };
    std::vector<unsigned> sum(width + 1, 0);
    unsigned carry = 0;
    for (std::size_t i = width; i-- > 0;) {
        const unsigned total = digit(low, i) + digit(high, i) + carry;
        sum[i + 1] = total & 0xffu;
        carry = total >> 8;
    }
    sum[0] = carry;
    std::string middle(width, '\0');
    unsigned remainder = sum[0];
    for (std::size_t i = 0; i < width; ++i) {
        const unsigned current = remainder * 256u + sum[i + 1];
        middle[i] = static_cast<char>(current / 2);
        remainder = current % 2;
    }
    return middle;
}

void Bind(sqlite3_stmt* statement, const std::string& text) {
    sqlite3_reset(statement);
    sqlite3_bind_text(statement, 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Above every key the store writes (keys are text, and no text starts with these bytes).
std::string Top() {
    return std::string(16, '\xff');
}

void BindValue(sqlite3_stmt* statement, const PreferencesPageScan::Value& value) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        sqlite3_bind_int64(statement, 2, *number);
    } else if (const auto* real = std::get_if<double>(&value)) {
        sqlite3_bind_double(statement, 2, *real);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        sqlite3_bind_text(statement, 2, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_null(statement, 2);
    }
}

std::string ColumnKey(sqlite3_stmt* row) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    return key ? std::string(key, static_cast<std::size_t>(sqlite3_column_bytes(row, 0))) : std::string();
}

}  // namespace

// One walk and one probe statement for each direction.
struct PreferencesSalvage::Database {
    sqlite3* db = nullptr;
    sqlite3_stmt* walk[2] = {nullptr, nullptr};
    sqlite3_stmt* probe[2] = {nullptr, nullptr};

    ~Database() {
        for (int i = 0; i < 2; ++i) {
            sqlite3_finalize(walk[i]);
            sqlite3_finalize(probe[i]);
        }
        sqlite3_close(db);
    }
    sqlite3_stmt* Walk(Direction direction) const { return walk[direction == Direction::Up ? 0 : 1]; }
    sqlite3_stmt* Probe(Direction direction) const { return probe[direction == Direction::Up ? 0 : 1]; }
};

PreferencesSalvage::PreferencesSalvage(const fs::path& damagedFile)
    : _damagedFile(damagedFile), _seeksLeft(kSeekBudget) {
    if (!OpenScratch(damagedFile) || !PrepareStatements()) {
        _db.reset();
    }
}

PreferencesSalvage::~PreferencesSalvage() {
    _db.reset();
    RemoveScratch();
}

bool PreferencesSalvage::OpenScratch(const fs::path& damagedFile) {
    _scratch = WithSuffix(damagedFile, ".salvage");
    RemoveScratch();
    std::error_code error;
    fs::copy_file(damagedFile, _scratch, error);
    // A write-ahead log holds the latest writes; the copy replays it as the original would.
    if (const fs::path log = WithSuffix(damagedFile, "-wal"); !error && fs::exists(log, error)) {
        fs::copy_file(log, WithSuffix(_scratch, "-wal"), error);
    }
    if (error) {
        _failure = "could not copy it to " + _scratch.string() + ": " + error.message();
        return false;
    }
    return Open();
}

bool PreferencesSalvage::Open() {
    _db = std::make_unique<Database>();
    if (sqlite3_open_v2(_scratch.c_str(), &_db->db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        _failure = sqlite3_errmsg(_db->db);
        return false;
    }
    return true;
}

bool PreferencesSalvage::PrepareStatements() {
    const auto prepare = [this] {
        const char* sql[] = {
            "SELECT key, value FROM preferences WHERE key >= ?1 ORDER BY key",
            "SELECT key, value FROM preferences WHERE key <= ?1 ORDER BY key DESC",
            "SELECT key, value FROM preferences WHERE key >= ?1 ORDER BY key LIMIT 1",
            "SELECT key, value FROM preferences WHERE key <= ?1 ORDER BY key DESC LIMIT 1",
        };
        sqlite3_stmt** targets[] = {&_db->walk[0], &_db->walk[1], &_db->probe[0], &_db->probe[1]};
        for (int i = 0; i < 4; ++i) {
            if (sqlite3_prepare_v2(_db->db, sql[i], -1, targets[i], nullptr) != SQLITE_OK) {
                return false;
            }
        }
        return true;
    };
    if (prepare()) {
        return true;
    }
    // A damaged table definition reads as a corrupt schema; anything else is beyond repair here.
    const bool schemaDamaged = (sqlite3_errcode(_db->db) & 0xff) == SQLITE_CORRUPT;
    _failure = sqlite3_errmsg(_db->db);
    if (!schemaDamaged || !RewriteTableDefinition() || !Open() || !prepare()) {
        return false;
    }
    _failure.clear();
    return true;
}

bool PreferencesSalvage::RewriteTableDefinition() {
    // The table was the file's first, so its entries start on page 2; nothing else lives in it.
    const std::string definition = "CREATE TABLE " + std::string(kPreferencesTable);
    sqlite3_stmt* insert = nullptr;
    const bool rewritten =
        sqlite3_exec(_db->db, "PRAGMA writable_schema=ON; DELETE FROM sqlite_master", nullptr, nullptr,
                     nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(_db->db,
                           "INSERT INTO sqlite_master VALUES ('table', 'preferences', 'preferences', 2, ?1)",
                           -1, &insert, nullptr) == SQLITE_OK &&
        sqlite3_bind_text(insert, 1, definition.c_str(), -1, SQLITE_STATIC) == SQLITE_OK &&
        sqlite3_step(insert) == SQLITE_DONE;
    sqlite3_finalize(insert);
    if (!rewritten) {
        _failure +=
            "; its table definition could not be rewritten (" + std::string(sqlite3_errmsg(_db->db)) + ")";
    }
    // Closed so that the next connection reads the definition afresh.
    _db.reset();
    return rewritten;
}

void PreferencesSalvage::RemoveScratch() {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::remove(WithSuffix(_scratch, suffix), ignored);
    }
}

void PreferencesSalvage::ReadEntries(const std::function<void(sqlite3_stmt& row)>& take) {
    if (_db) {
        Walk(Direction::Up, take);
        // Where nothing broke, the walk up read everything.
        if (_broke) {
            Walk(Direction::Down, take);
        }
    }
    FindGaps();
    if (!_gaps.empty()) {
        ReadCells(take);
    }
}

void PreferencesSalvage::ReadCells(const std::function<void(sqlite3_stmt& row)>& take) {
    const PreferencesPageScan scan(_damagedFile);
    // A connection of its own hands the entries over as rows, whether or not the copy opened.
    sqlite3* memory = nullptr;
    sqlite3_stmt* row = nullptr;
    if (sqlite3_open(":memory:", &memory) == SQLITE_OK &&
        sqlite3_prepare_v2(memory, "SELECT ?1, ?2", -1, &row, nullptr) == SQLITE_OK) {
        for (const auto& [key, value] : scan.Entries()) {
            // Between two keys a walk read one after the other lies nothing current: a cell there
            // is an entry written over or deleted.
            Gap* gap = _read.contains(key) ? nullptr : GapAround(key);
            if (gap == nullptr) {
                continue;
            }
            Bind(row, key);
            BindValue(row, value);
            if (sqlite3_step(row) == SQLITE_ROW) {
                take(*row);
                ++gap->readFromCells;
                _failure.clear();
            }
        }
    }
    sqlite3_finalize(row);
    sqlite3_close(memory);
}

PreferencesSalvage::Gap* PreferencesSalvage::GapAround(const std::string& key) {
    for (Gap& gap : _gaps) {
        if ((!gap.after || *gap.after < key) && (!gap.until || key < *gap.until)) {
            return &gap;
        }
    }
    return nullptr;
}

void PreferencesSalvage::Walk(Direction direction, const std::function<void(sqlite3_stmt& row)>& take) {
    const bool up = direction == Direction::Up;
    const std::string end = up ? std::string() : Top();
    std::optional<std::string> last;
    std::string from = end;
    for (int resumes = 0;; ++resumes) {
        const Run run = ReadFrom(direction, from, resumes == 0, last, take);
        if (run.reachedEnd) {
            return;
        }
        _broke = true;
        const std::string failing = run.readAny ? *last : from;
        const std::optional<std::string> resume =
            resumes < kMaxResumes ? Resume(direction, failing, end.empty() ? Top() : std::string())
                                  : std::nullopt;
        if (!resume) {
            return;
        }
        from = *resume;
    }
}

PreferencesSalvage::Run PreferencesSalvage::ReadFrom(Direction direction, const std::string& from,
                                                     bool fromEnd, std::optional<std::string>& last,
                                                     const std::function<void(sqlite3_stmt& row)>& take) {
    Run run;
    sqlite3_stmt* walk = _db->Walk(direction);
    Bind(walk, from);
    // The key read just before, while nothing in between was lost; none before the first one.
    std::optional<std::optional<std::string>> previous;
    if (fromEnd) {
        previous.emplace();
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(walk)) == SQLITE_ROW) {
        std::string key = ColumnKey(walk);
        // A damaged cell can read back as a row whose key is no text the store ever wrote: a lost
        // entry, and no place in the key order to go on from.
        if (sqlite3_column_type(walk, 0) != SQLITE_TEXT || key.empty() || Utf8::Sanitize(key, true) != key) {
            previous.reset();
            continue;
        }
        if (previous) {
            NoteAdjacent(direction, *previous, key);
        }
        previous = key;
        run.readAny = true;
        if (_read.insert(key).second) {
            take(*walk);
        }
        last = std::move(key);
    }
    run.reachedEnd = rc == SQLITE_DONE;
    if (run.reachedEnd && previous) {
        NoteAdjacent(direction, *previous, std::nullopt);
    }
    sqlite3_reset(walk);
    return run;
}

void PreferencesSalvage::NoteAdjacent(Direction direction, std::optional<std::string> before,
                                      std::optional<std::string> after) {
    _adjacent.insert(direction == Direction::Up ? Neighbours(std::move(before), std::move(after))
                                                : Neighbours(std::move(after), std::move(before)));
}

std::optional<std::string> PreferencesSalvage::Resume(Direction direction, std::string failing,
                                                      std::string readable) {
    // Seeks short of the damaged entry land on it and fail, seeks past it land on the next entry:
    // halving the keys in between finds where the readable ones start again.
    if (!Readable(direction, readable)) {
        return std::nullopt;
    }
    const std::size_t width = std::max(failing.size(), readable.size()) + kSearchPrecision;
    for (;;) {
        std::string middle = Midpoint(failing, readable, width);
        if (middle == failing || middle == readable || (middle < failing) == (middle < readable)) {
            return readable;
        }
        (Readable(direction, middle) ? readable : failing) = std::move(middle);
    }
}

bool PreferencesSalvage::Readable(Direction direction, const std::string& probe) {
    if (_seeksLeft == 0) {
        return false;
    }
    --_seeksLeft;
    sqlite3_stmt* statement = _db->Probe(direction);
    Bind(statement, probe);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    }
    sqlite3_reset(statement);
    return rc == SQLITE_DONE;
}

void PreferencesSalvage::FindGaps() {
    // Between two neighbouring keys read, entries were lost unless a walk read one after the other.
    std::optional<std::string> before;
    const auto check = [this, &before](const std::optional<std::string>& after) {
        if (!_adjacent.contains(Neighbours(before, after))) {
            _gaps.push_back({before, after});
        }
        before = after;
    };
    for (const std::string& key : _read) {
        check(key);
    }
    check(std::nullopt);
}

}  // namespace Engine
