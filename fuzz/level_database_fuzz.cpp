// Reads arbitrary bytes as the level database: the loader must never crash, and whatever it
// accepts must keep every rule the board relies on, so any level of it can be dealt.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/level_database_loader.h"
#include "game/level_deal.h"
#include "game/level_invariants.h"
#include "platform/engine/random_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Varnex::LevelDatabaseLoad load =
        Varnex::LevelDatabaseLoader::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!load.Ok()) {
        if (load.problems.empty()) {
            std::abort();  // a refusal has to say why
        }
        return 0;
    }
    const Varnex::LevelDatabase& database = *load.database;
    if (!Varnex::LevelInvariants::Check(database).empty()) {
        std::abort();
    }
    Engine::RandomSource random(1);
    for (int id = 0; id < database.AmountOfLevels(); ++id) {
        const Varnex::Level& level = *database.GetLevel(id);
        if (Varnex::LevelDeal::Deal(database, level, random).size() !=
            static_cast<std::size_t>(level.GetAmountOfFilledCells())) {
            std::abort();
        }
    }
    return 0;
}
