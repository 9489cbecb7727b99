// Configuration tables come from files a tool writes and a player's install can corrupt: unmasking
// and all three readers must take any bytes, under any key, without crashing or throwing.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/config_tables/config_reader.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace {

// Feeds the same bytes to ConfigReader's three readers twice: first as they arrive, then after
// DecryptConfig has run over them with a key and flag taken from the first byte. Two row types
// steer the typed readers, ByName through CsvProperties and ByField through CsvFields, and their
// fields span integers, floating point, bool, text and an enum. Parsed rows are dropped, so only a
// crash or an escaping exception fails an input.
enum class Kind { Plain = 0, Rare = 1 };

// The unnamed argument carries only its type, which lets a caller pick this overload for Kind; its
// value is never read.
constexpr std::array<std::pair<std::string_view, Kind>, 2> CsvEnumMembers(Kind) {
    return {{{"Plain", Kind::Plain}, {"Rare", Kind::Rare}}};
}

struct ByName {
    int Id = 0;
    std::string Name;
    float Price = 0.0f;
    bool Sold = false;
    double Other = 0.0;

    static constexpr auto CsvProperties = std::tuple{OrventFramework::CsvProperty{"Id", &ByName::Id},
                                                     OrventFramework::CsvProperty{"Name", &ByName::Name},
                                                     OrventFramework::CsvProperty{"Price", &ByName::Price},
                                                     OrventFramework::CsvProperty{"Sold", &ByName::Sold},
                                                     OrventFramework::CsvProperty{"Other", &ByName::Other}};
};

struct ByField {
    long long id = 0;
    Kind kind = Kind::Plain;
    double price = 0.0;
    bool sold = false;
    std::string name;
    std::size_t length = 0;

    // Gives a cell's byte count, so "Rare" becomes 4. The second "Name" entry in CsvFields passes
    // it along, so one column fills both name and length.
    std::size_t Length(const std::string& cell) const { return cell.size(); }

    static constexpr auto CsvFields = std::tuple{
        OrventFramework::CsvFieldAttribute{"Id", &ByField::id},
        OrventFramework::CsvFieldAttribute{"Kind", &ByField::kind},
        OrventFramework::CsvFieldAttribute{"Price", &ByField::price},
        OrventFramework::CsvFieldAttribute{"Sold", &ByField::sold},
        OrventFramework::CsvFieldAttribute{"Name", &ByField::name},
        OrventFramework::CsvFieldAttribute{"Name", &ByField::length, &ByField::Length},
    };
};

void ReadAllWays(const OrventFramework::ConfigReader& reader, std::string_view text) {
    reader.ParseToList(text);
    reader.ParseConfig<ByName>(text);
    reader.ParseByAttribute<ByField>(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Being a static declared before world, this turns logging off once, before the World shared
    // by all inputs is built.
    static const bool quiet = (Engine::Log::SetEnabled(false), true);
    static Engine::World world;
    (void)quiet;
    if (size == 0) {
        return 0;
    }
    const OrventFramework::ConfigReader& reader = world.Service<OrventFramework::ConfigReader>();
    // The first byte picks the key and whether a byte-order mark is dropped; the rest is the file.
    const int key = data[0] >> 1;
    // A first byte of 0x07 gives key 3 and bom true; the shift keeps keys within 0 to 127.
    const bool bom = (data[0] & 1) != 0;
    // A one-byte input leaves stored and raw empty, so an empty table is read too.
    std::vector<std::uint8_t> stored(data + 1, data + size);
    const std::string_view raw(reinterpret_cast<const char*>(data + 1), size - 1);
    ReadAllWays(reader, raw);
    ReadAllWays(reader, reader.DecryptConfig(stored, bom, key));
    return 0;
}
