/*
 * Turns the JSON text of the level content into a LevelDatabase or into a list of problems. Load
 * and LoadFile fetch the text in different ways and both end in Parse, where one Reader walks
 * colours, kinds and levels and gathers what is wrong. LevelInvariants checks the content rules
 * only after a read without problems, because a failed read leaves gaps in the lists. The database
 * is handed over only when both stages found nothing.
 */
#include "game/level_database_loader.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "framework/utility/debug.h"
#include "game/level_invariants.h"
#include "platform/engine/resources.h"

namespace Varnex {
namespace {

using Json = nlohmann::json;

// Collects the problems of one read so that a single pass reports everything wrong with the file.
class Reader final {
  public:
    std::vector<LevelProblem> problems;

    // A levelId of -1 marks a problem that belongs to no level, such as one in a colour or a kind.
    void Problem(int levelId, std::string what) { problems.push_back({levelId, std::move(what)}); }

    // Writes value only on success, so the caller's default stays after a failure. The range is
    // tested before get<int>, which would cut a larger number down without an error.
    bool ReadInt(const Json& object, const char* key, int levelId, const std::string& where, int& value) {
        const auto found = object.find(key);
        // A number written as 3.0 is a float to the parser and is refused, though its value is
        // whole.
        if (found == object.end() || !found->is_number_integer() || !FitsInt(*found)) {
            Problem(levelId, where + key + " is missing or not a 32-bit integer");
            return false;
        }
        value = found->get<int>();
        return true;
    }

    bool ReadText(const Json& object, const char* key, const std::string& where, std::string& value) {
        const auto found = object.find(key);
        if (found == object.end() || !found->is_string()) {
            Problem(-1, where + key + " is missing or not a text");
            return false;
        }
        value = found->get<std::string>();
        return true;
    }

    void ReadColor(const Json& file, const char* key, Engine::Color& color) {
        const auto found = file.find(key);
        // The element test guards the reads below: get<float> throws on a text.
        const bool wellFormed =
            found != file.end() && found->is_array() && found->size() == 4 &&
            std::all_of(found->begin(), found->end(), [](const Json& c) { return c.is_number(); });
        if (!wellFormed) {
            Problem(-1, std::string(key) + " is missing or not four numbers [r, g, b, a]");
            return;
        }
        color = {(*found)[0].get<float>(), (*found)[1].get<float>(), (*found)[2].get<float>(),
                 (*found)[3].get<float>()};
    }

    void ReadKind(const Json& entry, int index, std::vector<MatchableObject>& kinds) {
        const std::string where = "kind " + std::to_string(index) + ": ";
        if (!entry.is_object()) {
            Problem(-1, where + "not an object");
            return;
        }
        MatchableObject kind;
        std::string picture;
        bool ok = ReadText(entry, "name", where, kind.name);
        // The read stands left of &&, so it runs and reports its own problem even when an earlier
        // field has failed.
        ok = ReadText(entry, "picture", where, picture) && ok;
        ok = ReadInt(entry, "availableFromLevel", -1, where, kind.availableFromLevel) && ok;
        // The default goes in first and gives way only to a tileTemplate in the entry. One that is
        // present but not a text is a problem, not a reason to fall back on the default.
        kind.tileTemplate = std::string(LevelDatabaseLoader::DefaultTileTemplate);
        if (entry.contains("tileTemplate")) {
            ok = ReadText(entry, "tileTemplate", where, kind.tileTemplate) && ok;
        }
        // A kind with a problem is left out, which moves the kinds after it down one index. The
        // recorded problem keeps Parse from handing out such a list.
        if (ok) {
            kind.picture = Engine::Sprite::FromEmoji(kind.name, picture);
            kinds.push_back(std::move(kind));
        }
    }

    void ReadLevel(const Json& entry, int levelId, std::vector<Level>& levels) {
        // The level is appended before its entry is checked, so a broken entry still takes its
        // place and the levels after it keep their ids as positions.
        Level& level = levels.emplace_back();
        if (!entry.is_object()) {
            Problem(levelId, "not an object");
            return;
        }
        // The result is not tested: a failure is already recorded, and reading on lets the layers
        // report their problems in the same pass.
        ReadInt(entry, "firstLayerSize", levelId, "", level.firstLayerSize);
        const auto layers = entry.find("layers");
        if (layers == entry.end() || !layers->is_array()) {
            Problem(levelId, "layers is missing or not a list");
            return;
        }
        for (std::size_t i = 0; i < layers->size(); ++i) {
            ReadLayer((*layers)[i], levelId, "layer " + std::to_string(i), level.layers.emplace_back());
        }
    }

  private:
    // Expects an integer. The parser holds numbers without a minus sign as unsigned 64-bit, so
    // they are compared as such: 3000000000 is refused in the first branch, while -5 goes to the
    // signed one. Read as signed, a huge unsigned number could wrap to a negative one and pass.
    static bool FitsInt(const Json& number) {
        if (number.is_number_unsigned()) {
            return number.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
        }
        const auto value = number.get<std::int64_t>();
        return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    }

    void ReadLayer(const Json& entry, int levelId, const std::string& where, Layer& layer) {
        const auto rows = entry.is_object() ? entry.find("rows") : entry.end();
        if (!entry.is_object() || rows == entry.end() || !rows->is_array()) {
            Problem(levelId, where + " has no list of rows");
            return;
        }
        for (std::size_t y = 0; y < rows->size(); ++y) {
            const Json& row = (*rows)[y];
            const std::string text = row.is_string() ? row.get<std::string>() : std::string();
            // An empty text has no wrong character and passes as a row without cells. A refused
            // row appends nothing, so the rows after it move up, but its problem already rules the
            // database out.
            if (!row.is_string() || text.find_first_not_of("#.") != std::string::npos) {
                Problem(levelId, where + " row " + std::to_string(y) + " is not a text of '#' and '.'");
                continue;
            }
            LayerRow& cells = layer.rows.emplace_back();
            // The text "#.#" becomes true, false, true, the first character being x = 0.
            for (const char cell : text) {
                cells.cells.push_back(cell == '#');
            }
        }
    }
};

}  // namespace

LevelDatabaseLoad LevelDatabaseLoader::Parse(std::string_view text) {
    // With exceptions switched off, malformed text gives a discarded value. That is not an object
    // either, so the one test below covers both broken syntax and a wrong root.
    const Json file = Json::parse(text.begin(), text.end(), nullptr, false);
    LevelDatabaseLoad load;
    if (!file.is_object()) {
        load.problems.push_back({-1, "the level database is not a JSON object"});
        return load;
    }
    Reader reader;
    auto database = std::make_unique<LevelDatabase>();
    reader.ReadColor(file, "selectedColor", database->selectedColor);
    reader.ReadColor(file, "unselectedColor", database->unselectedColor);
    reader.ReadColor(file, "tintColor", database->tintColor);
    reader.ReadColor(file, "backgroundColor", database->backgroundColor);
    reader.ReadColor(file, "gridColor", database->gridColor);
    const auto kinds = file.find("matchableObjects");
    const auto levels = file.find("levels");
    // Without both lists there is nothing to walk, so the read ends here and returns this problem
    // along with those of the colours.
    if (kinds == file.end() || !kinds->is_array() || levels == file.end() || !levels->is_array()) {
        reader.Problem(-1, "matchableObjects or levels is missing or not a list");
        load.problems = std::move(reader.problems);
        return load;
    }
    for (std::size_t index = 0; index < kinds->size(); ++index) {
        reader.ReadKind((*kinds)[index], static_cast<int>(index), database->matchableObjects);
    }
    for (std::size_t id = 0; id < levels->size(); ++id) {
        reader.ReadLevel((*levels)[id], static_cast<int>(id), database->levels);
    }
    load.problems = std::move(reader.problems);
    if (load.problems.empty()) {
        load.problems = LevelInvariants::Check(*database);
    }
    if (load.problems.empty()) {
        // Ownership passes as a pointer to const and the object itself does not move, so the
        // addresses of its levels and kinds stay the same.
        load.database = std::move(database);
    }
    return load;
}

LevelDatabaseLoad LevelDatabaseLoader::LoadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        LevelDatabaseLoad load;
        load.problems.push_back({-1, "cannot read " + path.string()});
        return load;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str());
}

LevelDatabaseLoad LevelDatabaseLoader::Load(Engine::Resources& resources) {
    const auto text = resources.LoadText(AssetPath);
    LevelDatabaseLoad load;
    if (!text) {
        load.problems.push_back({-1, std::string(AssetPath) + " is missing"});
    } else {
        load = Parse(*text);
    }
    // Problems are logged and also returned, so the caller can still test Ok(). A sound load has
    // none and logs nothing.
    for (const LevelProblem& problem : load.problems) {
        OrventFramework::Utility::Debug::LogError("LevelDatabaseLoader.Load.Refused = " + problem.Text());
    }
    return load;
}

}  // namespace Varnex
