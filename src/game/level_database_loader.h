#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "game/level_database.h"
#include "game/level_problem.h"

namespace Engine {
class Resources;
}

namespace Varnex {

// What a load produced: the database when the content is sound, otherwise every problem found.
struct LevelDatabaseLoad {
    std::unique_ptr<const LevelDatabase> database;
    std::vector<LevelProblem> problems;

    bool Ok() const { return database != nullptr; }
};

// Reads the level content from its JSON asset. The file carries the five editor colours as
// [r, g, b, a] arrays, "matchableObjects" ({"name", "picture" emoji, "tileTemplate",
// "availableFromLevel"}) and "levels" ({"firstLayerSize", "layers": [{"rows": ["#.#", ...]}]},
// '#' a filled cell, '.' an empty one). A file that is not well formed or breaks a content rule
// yields no database: the game cannot play it, so it refuses to start rather than fail mid-level.
class LevelDatabaseLoader final {
  public:
    static constexpr std::string_view AssetPath = "levels/level_database";
    // The template every kind's tiles are copied from unless the content names another.
    static constexpr std::string_view DefaultTileTemplate = "tiles/matchable";

    static LevelDatabaseLoad Parse(std::string_view text);
    // Reads and parses a file; a missing file is one problem.
    static LevelDatabaseLoad LoadFile(const std::filesystem::path& path);
    // The game's load at scene start: the asset from Resources, one error line per problem.
    static LevelDatabaseLoad Load(Engine::Resources& resources);
};

}  // namespace Varnex
