#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "game/level_database.h"
#include "game/level_deal.h"
#include "level_tool_options.h"

namespace VarnexTools {

// What a level command works on: the database its command line names and the levels it picks
// (--level N, or every level).
struct LevelSelection {
    std::unique_ptr<const Varnex::LevelDatabase> database;
    int first = 0;
    int last = -1;
    // The command's exit status when there is nothing to work on (a message went to standard error):
    // 1 for a file that does not load, 2 for a level it does not hold. 0 when the selection is usable.
    int failure = 0;

    static LevelSelection Open(const LevelToolOptions& options);

    // One deal of a level, seeded by the level and the deal's number, so a single level re-run alone
    // gets the same boards as in a run over the whole database.
    std::vector<Varnex::DealtTile> Deal(int levelId, int deal, std::uint32_t seed) const;
};

}  // namespace VarnexTools
