#include "platform/desktop/batch_order.h"

#include <algorithm>
#include <numeric>

namespace Desktop {

std::vector<std::size_t> BatchOrder(std::span<const BatchPiece> pieces) {
    // Two pieces of different kinds in one layer never overlap, since the later one would have
    // gone a layer further; pieces of one kind and layer keep their order inside the shared draw.
    std::vector<std::size_t> layers(pieces.size(), 0);
    for (std::size_t later = 0; later < pieces.size(); ++later) {
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            if (PixelRect::Intersect(pieces[earlier].bounds, pieces[later].bounds).Empty()) {
                continue;
            }
            const std::size_t after = pieces[earlier].kind == pieces[later].kind ? 0 : 1;
            layers[later] = std::max(layers[later], layers[earlier] + after);
        }
    }
    std::vector<std::size_t> order(pieces.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return layers[a] != layers[b] ? layers[a] < layers[b] : pieces[a].kind < pieces[b].kind;
    });
    return order;
}

}  // namespace Desktop
