/*
 * Walks a whole level database and lists whatever in it breaks the content rules. Check judges the
 * kinds first, since they belong to no single level, and then takes the levels in id order, so the
 * problems of one level stay together in the result. The functions share no state: each returns
 * its own vector or appends to the one passed in, and an empty list means that no rule here was
 * broken.
 */
#include "game/level_invariants.h"

#include <set>
#include <string>

namespace Varnex {

std::vector<LevelProblem> LevelInvariants::Check(const LevelDatabase& database) {
    std::vector<LevelProblem> problems = CheckKinds(database);
    for (int id = 0; id < database.AmountOfLevels(); ++id) {
        for (LevelProblem& problem : CheckLevel(database, id)) {
            problems.push_back(std::move(problem));
        }
    }
    // The loop above adds nothing when there are no levels, so without this entry a database with
    // sound kinds and no levels would give an empty list.
    if (database.AmountOfLevels() == 0) {
        problems.push_back({-1, "the database has no levels"});
    }
    return problems;
}

std::vector<LevelProblem> LevelInvariants::CheckLevel(const LevelDatabase& database, int levelId) {
    std::vector<LevelProblem> problems;
    // The pointer is used without a null test, so levelId must name an existing level; the loop in
    // Check passes ids from 0 up to the count.
    const Level& level = *database.GetLevel(levelId);
    if (level.firstLayerSize < 1 || level.firstLayerSize > MaxLayerSize) {
        problems.push_back({levelId, "firstLayerSize " + std::to_string(level.firstLayerSize) +
                                         " is outside 1.." + std::to_string(MaxLayerSize)});
        // The expected size of every layer derives from firstLayerSize, so going on with a bad
        // value would only bury this problem under row and cell mismatches.
        return problems;
    }
    if (level.AmountOfLayers() < 1 || level.AmountOfLayers() > MaxLayers) {
        problems.push_back({levelId, "has " + std::to_string(level.AmountOfLayers()) +
                                         " layers, expected 1.." + std::to_string(MaxLayers)});
        return problems;
    }
    CheckLayerShapes(level, levelId, problems);
    const int filled = level.GetAmountOfFilledCells();
    if (filled == 0) {
        // A board without tiles never sees a match, and only a match runs the win test.
        problems.push_back({levelId, "has no filled cells"});
    } else if (filled % 3 != 0) {
        // Tiles are cleared three at a time: 20 filled cells make six triples and leave 2 tiles
        // that could never go.
        problems.push_back({levelId, std::to_string(filled) + " filled cells is not a multiple of 3"});
    }
    if (database.AvailableForLevel(levelId).empty()) {
        problems.push_back({levelId, "no tile kind is available (every availableFromLevel is above " +
                                         std::to_string(levelId) + ")"});
    }
    return problems;
}

std::vector<LevelProblem> LevelInvariants::CheckKinds(const LevelDatabase& database) {
    std::vector<LevelProblem> problems;
    std::set<std::string> names;
    std::set<std::string> pictures;
    for (int index = 0; index < database.AmountOfMatchableObjects(); ++index) {
        const MatchableObject& kind = *database.GetmatchableObject(index);
        const std::string where = "kind " + std::to_string(index) + " \"" + kind.name + "\"";
        // insert reports false in second when the name is already in the set, so of two kinds with
        // one name the later is reported.
        if (kind.name.empty() || !names.insert(kind.name).second) {
            problems.push_back({-1, where + ": the name is empty or used twice"});
        }
        if (kind.tileTemplate.empty()) {
            problems.push_back({-1, where + ": tileTemplate is empty"});
        }
        // The order of these tests matters: the null test guards both reads of location, and an
        // empty location never enters the set.
        if (kind.picture == nullptr || kind.picture->location.empty() ||
            !pictures.insert(kind.picture->location).second) {
            // Two kinds with one picture cannot be told apart on the board.
            problems.push_back({-1, where + ": the picture is empty or used by another kind"});
        }
    }
    if (database.AmountOfMatchableObjects() == 0) {
        problems.push_back({-1, "the database has no tile kinds"});
    }
    return problems;
}

void LevelInvariants::CheckLayerShapes(const Level& level, int levelId, std::vector<LevelProblem>& problems) {
    for (int i = 0; i < level.AmountOfLayers(); ++i) {
        const Layer& layer = *level.GetLayer(i);
        const int size = level.LayerSize(i);
        const std::string where = "layer " + std::to_string(i);
        if (layer.AmountOfRows() != size) {
            problems.push_back({levelId, where + " has " + std::to_string(layer.AmountOfRows()) +
                                             " rows, expected " + std::to_string(size)});
        }
        // Runs over the rows that exist, not the expected number, so a short layer is not read
        // past its end and surplus rows are still measured.
        for (int y = 0; y < layer.AmountOfRows(); ++y) {
            const int cells = layer[y].AmountOfCells();
            if (cells != size) {
                problems.push_back({levelId, where + " row " + std::to_string(y) + " has " +
                                                 std::to_string(cells) + " cells, expected " +
                                                 std::to_string(size)});
            }
        }
    }
}

}  // namespace Varnex
