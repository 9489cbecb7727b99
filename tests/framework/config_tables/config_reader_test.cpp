/*
 * Checks how ConfigReader turns CSV text into dictionaries or typed records, and how it unmasks
 * and loads config files. The two local record types describe their columns in static tuples,
 * which the parse templates read; the results show up as rows, Ok() and log lines. In every format
 * the titles stand on the first line and data follows the third head line. The parse methods
 * differ in how they treat blank lines, bad cells and wrong cell counts, so each has its own tests
 * with its own input.
 */
#include "framework/config_tables/config_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <utility>

#include "framework/bootstrap/framework_config.h"
#include "platform/engine/ui/utf8.h"
#include "support/log_capture.h"

namespace OrventFramework {
namespace {

// The numbers matter as well as the names: a cell "2" and a cell "Epic" both select Epic.
enum class Rarity { Common = 0, Rare = 1, Epic = 2 };

// The unnamed parameter carries only the type, so that overload resolution finds the list for this
// enum. The spelling here is what a cell must match exactly: "Rare" converts, "rare" does not.
constexpr std::array<std::pair<std::string_view, Rarity>, 3> CsvEnumMembers(Rarity) {
    return {{{"Common", Rarity::Common}, {"Rare", Rarity::Rare}, {"Epic", Rarity::Epic}}};
}

// Filled by property name.
struct ItemByName {
    // The start values differ from the zero, empty text and false that a failed conversion leaves.
    // A cell "x" turns -1 into 0, which proves that the member was written and not passed over.
    int Id = -1;
    std::string Name;
    float Price = -1.0f;
    bool Sold = true;
    double Weight = 7.0;  // a type the reader does not read: reset

    // C++ offers no lookup of members by name here, so a member takes part in parsing only through
    // its entry in this tuple.
    static constexpr auto CsvProperties =
        std::tuple{CsvProperty{"Id", &ItemByName::Id}, CsvProperty{"Name", &ItemByName::Name},
                   CsvProperty{"Price", &ItemByName::Price}, CsvProperty{"Sold", &ItemByName::Sold},
                   CsvProperty{"Weight", &ItemByName::Weight}};
};

// Filled through annotations, one with its own conversion.
struct ItemByField {
    int id = 0;
    Rarity rarity = Rarity::Common;
    double price = 0.0;
    std::vector<int> tags;
    // It has no entry in CsvFields, so even a "Note" column in the table must not change it.
    std::string note = "untouched";

    // Each character counts as one digit: "123" gives 1, 2, 3 because '1' - '0' is 1. An empty
    // cell gives an empty list. Characters other than digits are not checked and would give their
    // distance from '0'.
    std::vector<int> ParseTags(const std::string& cell) const {
        std::vector<int> parsed;
        for (const char c : cell) {
            parsed.push_back(c - '0');
        }
        return parsed;
    }

    // The third argument of the last entry replaces the built-in conversion, which is how a vector
    // member can be filled from one cell.
    static constexpr auto CsvFields = std::tuple{
        CsvFieldAttribute{"Id", &ItemByField::id}, CsvFieldAttribute{"Rarity", &ItemByField::rarity},
        CsvFieldAttribute{"Price", &ItemByField::price},
        CsvFieldAttribute{"Tags", &ItemByField::tags, &ItemByField::ParseTags}};
};

// Only the first of the three lines supplies keys; the other two must be passed over before data
// begins.
constexpr std::string_view Head = "Id,Name,Price,Sold\nint,string,float,bool\nid,name,price,sold\n";

class ConfigReaderTest : public testing::Test {
  protected:
    // Declared before the reader because members are initialised in declaration order, so the
    // world exists when Instance() is called.
    Engine::World _world;
    ConfigReader& _reader = ConfigReader::Instance();
};

TEST_F(ConfigReaderTest, HeadOnlyTablesAreEmptyAndTitleLessTablesAreRefused) {
    EXPECT_TRUE(_reader.ParseToList(Head).Ok());
    EXPECT_TRUE(_reader.ParseToList(Head).rows.empty());
    EXPECT_TRUE(_reader.ParseConfig<ItemByName>(Head).Ok());
    EXPECT_TRUE(_reader.ParseConfig<ItemByName>(Head).rows.empty());
    EXPECT_TRUE(_reader.ParseByAttribute<ItemByField>("Id,Rarity,Price,Tags\n\n\n").Ok());
    EXPECT_TRUE(_reader.ParseByAttribute<ItemByField>("Id,Rarity,Price,Tags\n\n\n").rows.empty());

    // Opened after the accepted tables, so that the exact count below covers just the three
    // refusals.
    TestSupport::LogCapture log;
    EXPECT_FALSE(_reader.ParseToList("").Ok());
    EXPECT_FALSE(_reader.ParseConfig<ItemByName>("\n\n").Ok());
    EXPECT_FALSE(_reader.ParseByAttribute<ItemByField>("").Ok());
    EXPECT_EQ(log.Count("OVFM.ConfigReader."), 3) << "one line per refusal";
}

TEST_F(ConfigReaderTest, RowsAsDictionaries) {
    TestSupport::LogCapture log;
    // Of the four data lines three survive. The second is dropped for its empty first cell, the
    // third loses the two cells beyond the four titles, and the last ends without a line break.
    // Cells keep their spaces, and CRLF and LF endings may be mixed.
    const auto table = _reader.ParseToList(std::string(Head) +
                                           "1, Sword ,2.5,true\r\n"
                                           ",skipped,0,false\r"
                                           "\n"
                                           "3,Shield,\"4\",false,extra,more\n"
                                           "4");
    ASSERT_TRUE(table.Ok()) << table.error;
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0],
              (TableRow{{"Id", "1"}, {"Name", " Sword "}, {"Price", "2.5"}, {"Sold", "true"}}));
    EXPECT_EQ(table.rows[1].at("Price"), "\"4\"") << "quotes are plain text";
    EXPECT_EQ(table.rows[1].size(), 4u);
    EXPECT_EQ(log.Count("The table format error"), 2);
    // Titles without a cell are absent from the dictionary, not present with empty text.
    EXPECT_EQ(table.rows[2], (TableRow{{"Id", "4"}}));
}

TEST_F(ConfigReaderTest, RowsAsDictionariesRefuseTwoCellsUnderOneTitle) {
    // "1" fills only the first Id. "1,2" would put a second value under the same key, and that
    // refuses the table.
    const std::string head = "Id,Id,Name\n\n\n";
    EXPECT_TRUE(_reader.ParseToList(head + "1").Ok()) << "a short row never reaches the repeated title";
    EXPECT_FALSE(_reader.ParseToList(head + "1,2").Ok());
}

TEST_F(ConfigReaderTest, RecordsByPropertyName) {
    // The blank line is dropped before head lines are counted, so the type line and the dashes
    // complete the head. Titles and cells are trimmed. The last line has seven cells against six
    // titles, because its decimal comma splits the price, and is skipped. Unlike in ParseToList,
    // an empty first cell does not drop a row.
    const auto table = _reader.ParseConfig<ItemByName>(
        "Id, Name ,Price,Sold,Weight,Unknown\r\n"
        "\n"
        "int,string,float,bool,double,x\n"
        "-,-,-,-,-,-\n"
        "7, Bow ,1.25,TRUE,3.5,z\r\n"
        "x,,abc,yes,1,z\n"
        ",empty first cell,2,false,1,z\n"
        "9,Comma decimal,1,5,true,2,z\n");
    ASSERT_TRUE(table.Ok());
    ASSERT_EQ(table.rows.size(), 3u) << "blank lines shift nothing; the wrong cell count is skipped";
    EXPECT_EQ(table.rows[0].Id, 7);
    EXPECT_EQ(table.rows[0].Name, "Bow");
    EXPECT_FLOAT_EQ(table.rows[0].Price, 1.25f);
    EXPECT_TRUE(table.rows[0].Sold);
    EXPECT_EQ(table.rows[0].Weight, 0.0);
    // Cells that do not convert cost only their own value here: "x" gives 0, "abc" gives 0.0 and
    // "yes" gives false, while the row stays.
    EXPECT_EQ(table.rows[1].Id, 0);
    EXPECT_EQ(table.rows[1].Name, "");
    EXPECT_EQ(table.rows[1].Price, 0.0f);
    EXPECT_FALSE(table.rows[1].Sold);
    EXPECT_EQ(table.rows[2].Name, "empty first cell");
}

TEST_F(ConfigReaderTest, RecordsByAnnotation) {
    // Here the blank third line serves as the last head line, and the blank line between the data
    // rows is skipped. Columns are matched by title, so the unused first column does no harm.
    const auto table = _reader.ParseByAttribute<ItemByField>(
        "Note,Id,Rarity,Price,Tags\r\n"
        "text,int,enum,double,list\n"
        "\n"
        "a,1,2,0.5,123\n"
        "\n"
        ",2,Rare,-1e3,\n");
    ASSERT_TRUE(table.Ok()) << table.error;
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].rarity, Rarity::Epic);
    EXPECT_EQ(table.rows[0].tags, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(table.rows[0].note, "untouched") << "an unannotated field is left alone";
    EXPECT_EQ(table.rows[1].rarity, Rarity::Rare);
    EXPECT_EQ(table.rows[1].price, -1000.0);
    EXPECT_TRUE(table.rows[1].tags.empty());
}

TEST_F(ConfigReaderTest, RecordsByAnnotationRefuseTheWholeTableForOneFault) {
    const std::string head = "Id,Rarity,Price,Tags\n\n\n1,Rare,1,1\n";
    // The shared head already holds one good row. An empty result therefore shows that rows parsed
    // before the fault are discarded too. 99999999999 is out of range because a 32-bit int ends at
    // 2147483647.
    const std::pair<std::string, const char*> cases[] = {
        {head + "2,rare,1,1\n", "a member name in the wrong case"},
        {head + "2,Legendary,1,1\n", "an unknown member"},
        {head + "x,Rare,1,1\n", "an integer that does not convert"},
        {head + "99999999999,Rare,1,1\n", "an integer out of range"},
        {head + "2,Rare,1,5\n" + "2,Rare\n", "a row too short"},
        {"Id,Rarity,Price\n\n\n1,Rare,1\n", "a title missing from the head"},
        {"Id,,Rarity,Price,Tags\n\n\n", "an empty title"},
        {"Id,Rarity,Price,Tags,Id\n\n\n", "a repeated title"},
        {"Id,Rarity,Price,Tags\n\n1,Rare,1,1\n2,Rare,1,1\nx\n", "a blank head line counts"},
    };
    for (const auto& [table, why] : cases) {
        const auto result = _reader.ParseByAttribute<ItemByField>(table);
        EXPECT_FALSE(result.Ok()) << why;
        EXPECT_TRUE(result.rows.empty()) << why;
    }
}

TEST_F(ConfigReaderTest, UnmaskingWithTheDeploymentKeyOrAGivenOne) {
    const std::string bom = "\xEF\xBB\xBF";
    EXPECT_EQ(_reader.DecryptConfig(bom + "a,b", false, 0), "a,b");
    EXPECT_EQ(_reader.DecryptConfig(bom + "a,b", true, 0), bom + "a,b") << "kept as U+FEFF";
    EXPECT_EQ(_reader.DecryptConfig(std::string_view("\xEF\xBB"), false, 0), "\xEF\xBF\xBD\xEF\xBF\xBD")
        << "too short to be a mark; not UTF-8 either";

    FrameworkConfig::Get().ConfigKey = 0x15A;  // only the low byte counts
    std::vector<std::uint8_t> masked;
    for (const char c : bom + "Id\n关卡") {
        // XOR undoes itself, so masking and unmasking use the same byte: 0xEF becomes 0xB5 and
        // returns to 0xEF. The configured 0x15A has the low byte 0x5A.
        masked.push_back(static_cast<std::uint8_t>(c) ^ 0x5A);
    }
    // The vector overload overwrites its argument, so the masked bytes are kept aside for the
    // calls that follow.
    std::vector<std::uint8_t> copy = masked;
    EXPECT_EQ(_reader.DecryptConfig(copy, false), "Id\n关卡");
    EXPECT_NE(copy, masked) << "the bytes are unmasked in place";
    EXPECT_EQ(_reader.DecryptConfig(std::string(masked.begin(), masked.end()), true, 0x5A), bom + "Id\n关卡");

    const std::string garbage = _reader.DecryptConfig(std::string(masked.begin(), masked.end()), false, 0x33);
    EXPECT_EQ(garbage, Engine::Utf8::Sanitize(garbage, false)) << "a wrong key still gives valid text";
}

TEST(ConfigReaderResourcesTest, ResourcesAreReadUnmaskedAndWithoutMarks) {
    namespace fs = std::filesystem;
    const fs::path assets = fs::temp_directory_path() / ("varnex_config_" + std::to_string(::getpid()));
    fs::create_directories(assets / "Config");
    std::ofstream(assets / "Config/plain.json", std::ios::binary) << "\xEF\xBB\xBF\xEF\xBB\xBF{\"a\":1}";
    std::ofstream(assets / "Config/empty.json", std::ios::binary) << "";
    {
        // The inner block closes the stream, which flushes the file before the reader opens it.
        std::ofstream masked(assets / "Config/items.csv", std::ios::binary);
        for (const char c : std::string("Id\n\n\n1")) {
            masked.put(static_cast<char>(c ^ 0x21));
        }
    }
    {
        // The world ends with this block, before its asset directory is deleted.
        Engine::World world{{.assetDirectory = assets}};
        TestSupport::LogCapture log;
        ConfigReader& reader = ConfigReader::Instance();
        EXPECT_EQ(log.Count("OVFM.ConfigReader init"), 1);
        EXPECT_EQ(reader.ReadJsonByResources("Config/plain"), "{\"a\":1}");
        EXPECT_EQ(reader.LoadConfig("Config/items", true, 0x21), "Id\n\n\n1");
        // The two blank lines count as head lines here. Were they dropped, "1" would become part
        // of the head and no row would remain.
        EXPECT_EQ(reader.ParseToList(reader.LoadConfig("Config/items", true, 0x21)).rows.size(), 1u);
        EXPECT_EQ(reader.LoadConfig("Config/none"), "");

        log.Clear();
        // An empty and a missing file both return empty text; only the log tells them apart.
        EXPECT_EQ(reader.ReadJsonByResources("Config/empty"), "");
        EXPECT_FALSE(log.Contains("not found json file"));
        EXPECT_TRUE(log.Contains("file not exit or empty"));
        log.Clear();
        EXPECT_EQ(reader.ReadJsonByResources("Config/none"), "");
        EXPECT_TRUE(log.Contains("not found json file"));
        EXPECT_TRUE(log.Contains("file not exit or empty"));
    }
    fs::remove_all(assets);
}

}  // namespace
}  // namespace OrventFramework
