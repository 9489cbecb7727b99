/*
 * Fills a level's cells from a pool of kinds that KindDeal prepares, one random draw per filled
 * cell. Cells are visited in a fixed order, so the same pool and the same draws give the same
 * board.
 */
#include "game/level_deal.h"

#include "game/kind_deal.h"
#include "game/level_database.h"
#include "platform/engine/random_source.h"

namespace Varnex {

std::vector<DealtTile> LevelDeal::Deal(const LevelDatabase& database, const Level& level,
                                       Engine::RandomSource& random) {
    std::vector<const MatchableObject*> pool =
        KindDeal::ChooseTriples(database.AvailableForLevel(level), level.GetAmountOfFilledCells(), random);
    std::vector<DealtTile> tiles;
    tiles.reserve(pool.size());
    for (int i = level.AmountOfLayers() - 1; i >= 0; --i) {
        const Layer& layer = *level.GetLayer(i);
        const int size = level.LayerSize(i);
        for (int y = size - 1; y >= 0; --y) {
            const LayerRow* row = layer.GetRow(y);
            // A missing row is passed over, and once the pool is empty the remaining cells get no
            // tile.
            for (int x = 0; x < size && row != nullptr && !pool.empty(); ++x) {
                if (!row->GetCell(x)) {
                    continue;
                }
                const auto taken = pool.begin() + random.Range(0, static_cast<int>(pool.size()));
                tiles.push_back({i, x, y, *taken});
                // Drawing without putting back keeps the counts: a kind with three entries lands
                // on three cells at most.
                pool.erase(taken);
            }
        }
    }
    return tiles;
}

}  // namespace Varnex
