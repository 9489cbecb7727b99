/*
 * Checks that preferences survive reopening, type changes, deletion, damaged files, unusable
 * folders and a killed process. Each test works in a temporary folder, writes through the store or
 * straight into its file, opens the store again and looks at the values, the log and the files
 * left behind. A damaged file is expected to be moved aside unchanged, with whatever can be read
 * going into a new one, while a folder that cannot hold the file leaves a store in memory. Where
 * the file itself is read or altered, the store is closed first.
 */
#include "platform/engine/preferences_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "support/log_capture.h"

namespace {

namespace fs = std::filesystem;
using Engine::PreferencesStore;

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    // Replaces what the file held. The temporary stream closes at the end of the statement, so the
    // bytes are written before the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

// The first column of the first row of sql run straight on the file behind the store, or SQLite's
// message in angle brackets when there is no row.
std::string QueryFile(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // Creates the file if it is missing, which one of the tests uses to build a database of its
    // own.
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    std::string answer = "<" + std::string(sqlite3_errmsg(db)) + ">";
    // Runs the first statement in sql with a single step. That is enough for a statement without
    // rows, such as an INSERT, to take effect.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        answer = text ? text : "<null>";
    }
    // The statement has to go before the connection, since sqlite3_close refuses to close while
    // one is still open.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return answer;
}

// Each test gets a data folder that does not exist yet, under a fresh temporary folder.
class PreferencesStoreTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "varnex-prefs-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters in place, so the pattern must be a
        // modifiable string.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        // Only named here, not created, so that opening a store has to create both levels.
        _dataDir = _root / "data" / "varnex";
    }
    void TearDown() override { fs::remove_all(_root); }

    std::unique_ptr<PreferencesStore> Open() const { return PreferencesStore::OpenInDirectory(_dataDir); }
    fs::path File() const { return _dataDir / "preferences.sqlite3"; }
    // The data folder must exist by now, as the iterator throws otherwise.
    std::vector<fs::path> SetAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(_dataDir)) {
            if (entry.path().filename().string().starts_with("preferences.sqlite3.corrupt-")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    fs::path _root;
    fs::path _dataDir;
};

TEST_F(PreferencesStoreTest, ValuesOfEveryKindSurviveReopening) {
    // The explicit length keeps what follows the NUL. Together with the key a below, it shows
    // whether keys are cut at the NUL, since both would then become the same entry.
    const std::string nulInside("a\0b", 3);
    const std::string sqlLike = "x'); DROP TABLE preferences; --";
    {
        auto store = Open();
        ASSERT_TRUE(store->IsPersistent());
        store->SetInt("settings_Coins", 250);
        store->SetInt("min", std::numeric_limits<int>::min());
        store->SetInt("max", std::numeric_limits<int>::max());
        store->SetFloat("settings_Volume", 0.1f);
        // Infinity and NaN have no plain number literal in SQL, and SQLite stores a bound NaN as
        // NULL, so these values need their own round trip.
        store->SetFloat("infinite", -std::numeric_limits<float>::infinity());
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        // This is 2^53 + 1, which a double cannot hold, so a text that was turned into a
        // floating-point number on the way would come back changed.
        store->SetString("settings_DailyLastDay", "9007199254740993");
        store->SetString("settings_Vibration", "True");
        store->SetString("玩家名字", "小明 🀄 ‘引号’");
        store->SetString("empty", "");
        store->SetString("a", "plain a");
        store->SetString(nulInside, std::string("nul\0inside", 10));
        store->SetString(sqlLike, sqlLike);
    }
    EXPECT_TRUE(fs::is_directory(_dataDir));
    // Asked of the file itself, to show that the number is stored as an integer and not as text.
    EXPECT_EQ(QueryFile(File(),
                        "SELECT typeof(value) || ':' || value FROM preferences WHERE key = 'settings_Coins'"),
              "integer:250");

    const auto store = Open();
    EXPECT_EQ(store->GetInt("settings_Coins"), 250);
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetFloat("settings_Volume"), 0.1f);
    EXPECT_EQ(store->GetFloat("infinite"), -std::numeric_limits<float>::infinity());
    // NaN is not equal to itself, so it cannot be compared like the others.
    EXPECT_TRUE(std::isnan(store->GetFloat("nan")));
    EXPECT_EQ(store->GetString("settings_DailyLastDay"), "9007199254740993");
    EXPECT_EQ(store->GetString("settings_Vibration"), "True");
    EXPECT_EQ(store->GetString("玩家名字"), "小明 🀄 ‘引号’");
    EXPECT_TRUE(store->HasKey("empty"));
    // The default must not be returned here: an entry with an empty text is present.
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_EQ(store->GetString("a"), "plain a");
    EXPECT_EQ(store->GetString(nulInside), std::string("nul\0inside", 10));
    EXPECT_EQ(store->GetString(sqlLike), sqlLike);
}

TEST_F(PreferencesStoreTest, ReadingAsAnotherTypeGivesTheCallersDefault) {
    const auto fill = [](PreferencesStore& store) {
        store.SetInt("int", 7);
        store.SetFloat("float", 2.5f);
        store.SetString("text", "42");  // looks like a number, must stay a text
    };
    const auto memory = PreferencesStore::InMemory();
    fill(*memory);
    // The temporary store is destroyed at the end of this statement, so the next one reads the
    // values back from the file.
    fill(*Open());
    const auto reopened = Open();

    struct Case {
        const char* key;
        bool present;
        int asInt;
        float asFloat;
        const char* asString;
    };
    const Case cases[] = {
        {"int", true, 7, -1.0f, "default"},
        {"float", true, -1, 2.5f, "default"},
        {"text", true, -1, -1.0f, "42"},
        {"missing", false, -1, -1.0f, "default"},
    };
    TestSupport::LogCapture log;
    for (const PreferencesStore* store : {memory.get(), reopened.get()}) {
        // The second pass misreads the same keys again, which must add nothing to the log.
        for (int pass = 0; pass < 2; ++pass) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.key) + (store->IsPersistent() ? " reopened" : " in memory"));
                EXPECT_EQ(store->HasKey(c.key), c.present);
                EXPECT_EQ(store->GetInt(c.key, -1), c.asInt);
                EXPECT_EQ(store->GetFloat(c.key, -1.0f), c.asFloat);
                EXPECT_EQ(store->GetString(c.key, "default"), c.asString);
            }
        }
    }
    // Each misread key is named once per store, however often it is misread.
    EXPECT_EQ(log.Count("\"int\" holds an integer, read as a float"), 2);
    EXPECT_EQ(log.Count("\"text\" holds a text, read as an integer"), 2);
    EXPECT_EQ(log.Count("\"missing\""), 0);
    // Three keys of the wrong type in each of two stores.
    EXPECT_EQ(log.Lines().size(), 6u);
}

TEST_F(PreferencesStoreTest, SettingAnotherTypeReplacesTheValue) {
    auto store = Open();
    store->SetInt("key", 1);
    store->SetString("key", "now a text");
    EXPECT_EQ(store->GetInt("key", -1), -1);
    EXPECT_EQ(store->GetString("key"), "now a text");
    // Closes the store before the file is queried directly.
    store.reset();

    // A count of one shows that the second value replaced the first row instead of adding another.
    EXPECT_EQ(QueryFile(File(), "SELECT count(*) || ':' || typeof(value) FROM preferences WHERE key = 'key'"),
              "1:text");
    const auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("key", -1), -1);
    EXPECT_EQ(reopened->GetString("key"), "now a text");
}

TEST_F(PreferencesStoreTest, DeletionsArePersisted) {
    TestSupport::LogCapture log;
    auto store = Open();
    for (const char* key : {"a", "b", "c"}) {
        store->SetInt(key, 1);
    }
    store->DeleteKey("b");
    // Deleting a key that is not there is no error and must leave the log empty.
    store->DeleteKey("never set");
    EXPECT_FALSE(store->HasKey("b"));
    // The new store is opened before the assignment destroys the old one, so the deletion has to
    // be in the file already and cannot wait for the destructor.
    store = Open();
    EXPECT_TRUE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_TRUE(store->HasKey("c"));

    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("a"));
    store = Open();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PreferencesStoreTest, UnreadableFileIsMovedAsideAndTheStoreStartsFresh) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file)> spoil;
    };
    const Case cases[] = {
        {"not a database", [](const fs::path& file) { WriteBytes(file, std::string(2000, 'x') + "\n"); }},
        {"table pages overwritten",
         [](const fs::path& file) {
             auto store = PreferencesStore::OpenInDirectory(file.parent_path());
             // 200 entries of 100 characters are over 20,000 bytes, enough to spread the table
             // over several pages.
             for (int i = 0; i < 200; ++i) {
                 store->SetString("key" + std::to_string(i), std::string(100, 'v'));
             }
             store.reset();
             std::string bytes = ReadBytes(file);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // The first 4096 bytes stay, so the file still looks like a database and the damage
             // shows only when the table is read.
             bytes.replace(4096, bytes.size() - 4096, std::string(bytes.size() - 4096, '\xA5'));
             WriteBytes(file, bytes);
         }},
        {"table of another layout",
         [](const fs::path& file) {
             EXPECT_EQ(QueryFile(file, "CREATE TABLE preferences (name TEXT, number INTEGER)"),
                       "<not an error>");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, so the single file set aside further down belongs
        // to this case.
        fs::remove_all(_dataDir);
        fs::create_directories(_dataDir);
        c.spoil(File());
        // Read before the store opens, to compare with the file that is moved aside.
        const std::string spoilt = ReadBytes(File());

        TestSupport::LogCapture log;
        auto store = Open();
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_FALSE(store->HasKey("key0"));
        ASSERT_FALSE(log.Lines().empty());
        EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find("moved it aside"), std::string::npos) << log.Lines()[0].text;
        EXPECT_TRUE(log.Contains("nothing could be read back") || log.Contains("lost every entry"));
        const auto aside = SetAside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadBytes(aside[0]) == spoilt) << "the file set aside differs from what was found";

        // The replacement must be a working store: it takes a value, and opening it again finds
        // nothing to complain about.
        store->SetInt("fresh", 5);
        log.Clear();
        store = Open();
        EXPECT_EQ(store->GetInt("fresh"), 5);
        EXPECT_TRUE(log.Lines().empty());
    }
}

// A store as the game leaves it after some play, with the progress a player would miss, and
// `records` more entries after it (a store that has grown beyond two pages).
void FillLikeTheGame(PreferencesStore& store, int records) {
    // The fixed entries come to ten: three settings, five flags, a volume and an identifier. The
    // recovery test adds that ten to its count of records.
    store.SetInt("settings_Coins", 1234);
    store.SetInt("settings_MaxLevelReached", 10);
    store.SetInt("settings_CurrentLevelID", 9);
    for (const char* key : {"Music", "Sound", "Vibration", "ov_login_days", "ov_login_times"}) {
        store.SetInt(key, 1);
    }
    store.SetFloat("ov_bgmVolumeKey", 0.8f);
    store.SetString("desktop_shell_uuid", "07911bc619a0b1bd3f7ed530c6a042a5");
    for (int i = 0; i < records; ++i) {
        store.SetInt("record_" + std::to_string(i), i);
    }
}

TEST_F(PreferencesStoreTest, DamagedStoreKeepsEveryEntryThatStillReadsBack) {
    struct Case {
        const char* name;
        int records;
        // Where the 64 flipped bytes start, counted from the middle of the file.
        int fromMiddle;
        bool losesRecords;
        // Whether entries are read from the cells of a page whose header SQLite cannot read.
        bool readsCells;
    };
    const Case cases[] = {
        // The game's own two pages: just before the middle lies the text of the table's definition.
        {"table definition", 0, -64, false, false},
        // Across the middle, that text and the header of the one page that holds every entry.
        {"table definition and page header", 0, -32, false, true},
        // Past the middle of a larger store lie the cell pointers of one page, and further on the
        // entries of a page.
        {"cell pointers of a page", 300, 200, false, true},
        {"entries of a page", 300, 1000, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(_dataDir);
        FillLikeTheGame(*Open(), c.records);
        std::string bytes = ReadBytes(File());
        // Computed as int because the offset can be negative. For a file of 8192 bytes, -32 gives
        // 4096 - 32 = 4064, so the damage runs to 4127 and touches both pages.
        const auto start = static_cast<std::size_t>(static_cast<int>(bytes.size() / 2) + c.fromMiddle);
        for (std::size_t i = start; i < start + 64; ++i) {
            // Flipping all bits changes every byte in the range, whatever it held before.
            bytes[i] = static_cast<char>(bytes[i] ^ 0xff);
        }
        WriteBytes(File(), bytes);

        TestSupport::LogCapture log;
        auto store = Open();
        EXPECT_EQ(store->GetInt("settings_Coins"), 1234);
        EXPECT_EQ(store->GetInt("settings_MaxLevelReached"), 10);
        EXPECT_EQ(store->GetString("desktop_shell_uuid"), "07911bc619a0b1bd3f7ed530c6a042a5");
        int recordsKept = 0;
        for (int i = 0; i < c.records; ++i) {
            // The default of -1 equals no index, so a lost record cannot be counted as kept.
            recordsKept += store->GetInt("record_" + std::to_string(i), -1) == i ? 1 : 0;
        }
        EXPECT_EQ(recordsKept < c.records, c.losesRecords);
        // At least half of the records must survive a single damaged place. With no records it
        // reads 0 >= 0 and holds.
        EXPECT_GE(recordsKept * 2, c.records);
        EXPECT_TRUE(log.Contains("moved it aside"));
        // Ten fixed entries and the records still found must add up to the number in the log, so
        // the log may neither hide a loss nor claim too much.
        EXPECT_TRUE(log.Contains("recovered " + std::to_string(10 + recordsKept) + " entries"));
        EXPECT_TRUE(log.Contains("\"Music\""));
        EXPECT_EQ(log.Contains("lost the entries after \"record_"), c.losesRecords);
        EXPECT_EQ(log.Contains("from the cells of its damaged pages"), c.readsCells);
        ASSERT_EQ(SetAside().size(), 1u);
        // Compared inside EXPECT_TRUE so that a failure does not print the whole binary file.
        EXPECT_TRUE(ReadBytes(SetAside()[0]) == bytes) << "the file set aside is kept as it was found";

        // The recovered entries are in the new file, not only in memory.
        store = Open();
        EXPECT_EQ(store->GetInt("settings_Coins"), 1234);
    }
}

TEST_F(PreferencesStoreTest, TextOfADamagedFileCannotForgeALogLine) {
    Open()->SetInt("settings_Coins", 1234);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    // SQLite quotes the token it stumbles on in its message, newline and all.
    EXPECT_EQ(sqlite3_exec(db,
                           "PRAGMA writable_schema=ON;"
                           "UPDATE sqlite_master SET sql = sql || ' ''\n[error] forged'''",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    TestSupport::LogCapture log;
    // The entry is still recovered, as the damage is in the definition and not in the row.
    EXPECT_EQ(Open()->GetInt("settings_Coins"), 1234);
    EXPECT_TRUE(log.Contains("\\x0a[error] forged"));
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
    }
}

TEST_F(PreferencesStoreTest, EmptyFileAndEntriesOfForeignTypesAreNamedInTheLog) {
    fs::create_directories(_dataDir);
    WriteBytes(File(), "");
    {
        TestSupport::LogCapture log;
        // The temporary store creates the table in the empty file and closes again, so the INSERT
        // below finds it.
        Open()->SetInt("coins", 12);
        EXPECT_TRUE(log.Contains(File().string() + " is empty (0 bytes)"));
    }
    // A blob is none of the store's types, and 4294967296 is 2^32, too large for a 32-bit int.
    EXPECT_EQ(QueryFile(File(), "INSERT INTO preferences VALUES ('blob', x'00ff'), ('huge', 4294967296)"),
              "<not an error>");

    TestSupport::LogCapture log;
    const auto store = Open();
    EXPECT_EQ(store->GetInt("coins"), 12);
    EXPECT_FALSE(store->HasKey("blob"));
    EXPECT_FALSE(store->HasKey("huge"));
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("ignored the entry \"blob\""));
    EXPECT_TRUE(log.Contains("ignored the entry \"huge\""));
    // Entries of unknown types are skipped one by one; they do not make the file count as corrupt.
    EXPECT_TRUE(SetAside().empty());
}

TEST_F(PreferencesStoreTest, FolderThatCannotHoldTheFileFallsBackToMemory) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path&)> prepare;
    };
    const Case cases[] = {
        {"folder path runs through a file",
         [](const fs::path& root) {
             WriteBytes(root / "plain-file", "x");
             return root / "plain-file" / "varnex";
         }},
        {"store file name taken by a folder",
         [](const fs::path& root) {
             fs::create_directories(root / "taken" / "preferences.sqlite3");
             return root / "taken";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These folders lie directly under the temporary root, beside the fixture's usual data
        // folder, so the two cases do not disturb each other.
        const fs::path dataDir = c.prepare(_root);
        TestSupport::LogCapture log;
        const auto store = PreferencesStore::OpenInDirectory(dataDir);
        ASSERT_NE(store, nullptr);
        EXPECT_FALSE(store->IsPersistent());
        EXPECT_EQ(log.Count("they last only for this run"), 1);
        // The fallback is reported in one line, with no second message about the failed open.
        EXPECT_EQ(log.Lines().size(), 1u);
        store->SetInt("coins", 3);
        EXPECT_EQ(store->GetInt("coins"), 3);
    }
    // What is merely unreachable is not corrupt, so it stays where it is.
    EXPECT_TRUE(fs::is_directory(_root / "taken" / "preferences.sqlite3"));
    // One entry means that nothing was moved aside or created next to it.
    EXPECT_EQ(std::distance(fs::directory_iterator(_root / "taken"), fs::directory_iterator()), 1);
}

// A child process writes rising numbers to the store and reports each through a pipe once SetInt
// has returned. The parent kills it in the middle and checks that the file is whole and holds at
// least the last number reported.
TEST_F(PreferencesStoreTest, KillDuringWritesLosesNoAcknowledgedWrite) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        const auto store = Open();
        for (int value = 1;; ++value) {
            store->SetInt("counter", value);
            // Sent only after SetInt has returned, which makes the number an acknowledged write.
            if (write(pipeEnds[1], &value, sizeof value) != sizeof value) {
                // Leaves at once, so the child never runs the parent's part of the test or the
                // test runner's cleanup.
                _exit(1);
            }
        }
    }
    // While the parent held a write end itself, the last read loop would never see the end of the
    // pipe and would hang.
    close(pipeEnds[1]);
    int acknowledged = 0;
    int value = 0;
    // Waits for 300 numbers so that the kill falls among ongoing writes. A read of zero bytes ends
    // the loop early if the child has died.
    while (acknowledged < 300 && read(pipeEnds[0], &value, sizeof value) == sizeof value) {
        acknowledged = value;
    }
    // SIGKILL cannot be caught, so the store gets no chance to flush or close.
    kill(child, SIGKILL);
    int status = 0;
    // Once the child is reaped, nothing more can enter the pipe, and what is left in it is final.
    waitpid(child, &status, 0);
    // Values acknowledged between the last read and the kill are still in the pipe.
    while (read(pipeEnds[0], &value, sizeof value) == sizeof value) {
        acknowledged = value;
    }
    close(pipeEnds[0]);
    // Confirms that the child was ended by the signal and had not left on its own after a failed
    // write.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(acknowledged, 300);

    EXPECT_EQ(QueryFile(File(), "PRAGMA integrity_check"), "ok");
    // The counter may be ahead of the last report, because the kill can fall between a finished
    // SetInt and its message: with 300 reported, 301 may be stored.
    EXPECT_GE(Open()->GetInt("counter"), acknowledged);
}

}  // namespace
