#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

// The store's one table, as "CREATE TABLE " followed by this.
inline constexpr std::string_view kPreferencesTable =
    "preferences (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// Reads back every entry SQLite can still read from a damaged preferences file, leaving the file
// as it was found: the work is done on a scratch copy beside it, removed afterwards. Two walks go
// through the entries in key order, one up from the first and one down from the last; where an
// entry cannot be read, a walk searches the keys beyond it for the next one that can, so a damaged
// spot costs little more than the entries on it. A damaged table definition (the text SQLite keeps
// of it) is written anew on the copy, as the store's layout is known. Where entries are still
// missing, the cells on the file's pages are read directly, for a page whose header is damaged
// hides every entry on it from SQLite.
class PreferencesSalvage final {
  public:
    // Where entries were lost: those after `after` (none: from the first) and before `until`
    // (none: to the last) could not all be read.
    struct Gap {
        std::optional<std::string> after;
        std::optional<std::string> until;
        // Entries in it that were read directly from the cells of damaged pages.
        int readFromCells = 0;
        friend bool operator==(const Gap&, const Gap&) = default;
    };

    explicit PreferencesSalvage(const std::filesystem::path& damagedFile);
    ~PreferencesSalvage();
    PreferencesSalvage(const PreferencesSalvage&) = delete;
    PreferencesSalvage& operator=(const PreferencesSalvage&) = delete;

    // Hands every readable entry to `take` once, as a row whose column 0 is the key and column 1
    // the value.
    void ReadEntries(const std::function<void(sqlite3_stmt& row)>& take);

    // Known once the entries are read, in key order.
    const std::vector<Gap>& Gaps() const { return _gaps; }
    // Why nothing at all could be read, or empty.
    const std::string& Failure() const { return _failure; }

  private:
    struct Database;
    enum class Direction { Up, Down };
    // Two keys (none: before the first, after the last) that some walk read one right after the
    // other, with nothing between them lost, lower key first.
    using Neighbours = std::pair<std::optional<std::string>, std::optional<std::string>>;
    // One stretch of readable entries.
    struct Run {
        bool reachedEnd = false;
        bool readAny = false;
    };

    bool OpenScratch(const std::filesystem::path& damagedFile);
    bool Open();
    bool PrepareStatements();
    bool RewriteTableDefinition();
    void RemoveScratch();
    void Walk(Direction direction, const std::function<void(sqlite3_stmt& row)>& take);
    // Reads on from the first entry at or beyond `from` until the end or an unreadable entry,
    // setting `last` to each key read; `fromEnd` says that nothing lies before `from`.
    Run ReadFrom(Direction direction, const std::string& from, bool fromEnd, std::optional<std::string>& last,
                 const std::function<void(sqlite3_stmt& row)>& take);
    void NoteAdjacent(Direction direction, std::optional<std::string> before,
                      std::optional<std::string> after);
    // The nearest key beyond `failing` that the walk can go on from, halving the keys between it
    // and `readable` (a key known to read back); none when not even `readable` does.
    std::optional<std::string> Resume(Direction direction, std::string failing, std::string readable);
    // Whether the first entry at or beyond `probe` reads back (or there is none).
    bool Readable(Direction direction, const std::string& probe);
    void FindGaps();
    // Hands over the entries of each gap that the cells of the file's pages still hold.
    void ReadCells(const std::function<void(sqlite3_stmt& row)>& take);
    Gap* GapAround(const std::string& key);

    std::filesystem::path _damagedFile;
    std::filesystem::path _scratch;
    std::unique_ptr<Database> _db;
    std::set<std::string> _read;
    std::set<Neighbours> _adjacent;
    bool _broke = false;
    // Seeks the searches past damaged entries may still take.
    int _seeksLeft = 0;
    std::vector<Gap> _gaps;
    std::string _failure;
};

}  // namespace Engine
