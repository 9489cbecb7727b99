/*
 * Finds levels that share a layout by turning each one into a text key and looking the key up in a
 * map.
 */
#include "layout_uniqueness.h"

#include <unordered_map>

namespace VarnexTools {

std::vector<Varnex::LevelProblem> LayoutUniqueness::Check(const Varnex::LevelDatabase& database) {
    std::vector<Varnex::LevelProblem> problems;
    std::unordered_map<std::string, int> firstWithLayout;
    for (int id = 0; id < database.AmountOfLevels(); ++id) {
        // emplace keeps an existing entry, so each repeat is reported against the lowest id: if
        // levels 2, 5 and 9 match, both 5 and 9 name level 2.
        const auto [entry, fresh] = firstWithLayout.emplace(LayoutKey(*database.GetLevel(id)), id);
        if (!fresh) {
            problems.push_back({id, "same layout as level " + std::to_string(entry->second)});
        }
    }
    return problems;
}

std::string LayoutUniqueness::LayoutKey(const Varnex::Level& level) {
    // Empty layers at the end are dropped, so they cannot make equal layouts look different. Empty
    // layers below a filled one stay in the key.
    int layers = level.AmountOfLayers();
    while (layers > 0 && level.GetLayer(layers - 1)->GetAmountOfFilledCells() == 0) {
        --layers;
    }
    // A level of first layer size 2 with one layer, filled on the diagonal, gives "2|/#./.#".
    std::string key = std::to_string(level.FirstLayerSize());
    for (int i = 0; i < layers; ++i) {
        const Varnex::Layer& layer = *level.GetLayer(i);
        key += '|';
        for (int y = 0; y < layer.AmountOfRows(); ++y) {
            const Varnex::LayerRow& row = layer[y];
            key += '/';
            for (int x = 0; x < row.AmountOfCells(); ++x) {
                key += row[x] ? '#' : '.';
            }
        }
    }
    return key;
}

}  // namespace VarnexTools
