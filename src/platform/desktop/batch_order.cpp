#include "platform/desktop/batch_order.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/vec2.hpp>
#include <limits>
#include <numeric>

namespace Desktop {
namespace {

// Pieces are found through a coarse grid over them, so each is tested only against the earlier
// ones that share a cell with it: a screen of many small pieces costs about linearly, not as the
// square of their number.
constexpr int kCellPixels = 64;
constexpr int kMostCellsAcross = 64;

class PieceGrid final {
  public:
    explicit PieceGrid(std::span<const BatchPiece> pieces)
        : _lastSeenBy(pieces.size(), std::numeric_limits<std::size_t>::max()) {
        bool any = false;
        for (const BatchPiece& piece : pieces) {
            if (piece.bounds.Empty()) {
                continue;
            }
            _low = any ? glm::min(_low, Low(piece.bounds)) : Low(piece.bounds);
            _high = any ? glm::max(_high, High(piece.bounds)) : High(piece.bounds);
            any = true;
        }
        const glm::ivec2 span = _high - _low;
        _cellSize = glm::max(glm::ivec2(kCellPixels), (span + kMostCellsAcross - 1) / kMostCellsAcross);
        _cells = glm::max(glm::ivec2(1), (span + _cellSize - 1) / _cellSize);
        _members.resize(static_cast<std::size_t>(_cells.x * _cells.y));
    }

    // Calls `visit` once for each piece added before that shares a cell with `bounds`; `stamp`
    // tells one call's visits from the next's.
    template <typename Visit>
    void ForEachNear(const PixelRect& bounds, std::size_t stamp, Visit&& visit) {
        ForEachCell(bounds, [&](std::vector<std::size_t>& members) {
            for (const std::size_t member : members) {
                if (_lastSeenBy[member] != stamp) {
                    _lastSeenBy[member] = stamp;
                    visit(member);
                }
            }
        });
    }

    void Add(const PixelRect& bounds, std::size_t index) {
        ForEachCell(bounds, [index](std::vector<std::size_t>& members) { members.push_back(index); });
    }

  private:
    static glm::ivec2 Low(const PixelRect& rect) { return {rect.x, rect.y}; }
    static glm::ivec2 High(const PixelRect& rect) { return {rect.x + rect.width, rect.y + rect.height}; }

    template <typename Each>
    void ForEachCell(const PixelRect& bounds, Each&& each) {
        if (bounds.Empty()) {
            return;
        }
        const glm::ivec2 first = (Low(bounds) - _low) / _cellSize;
        const glm::ivec2 last = glm::min((High(bounds) - _low - 1) / _cellSize, _cells - 1);
        for (int row = first.y; row <= last.y; ++row) {
            for (int column = first.x; column <= last.x; ++column) {
                each(_members[static_cast<std::size_t>(row * _cells.x + column)]);
            }
        }
    }

    glm::ivec2 _low{0};
    glm::ivec2 _high{0};
    glm::ivec2 _cellSize{kCellPixels};
    glm::ivec2 _cells{1};
    std::vector<std::vector<std::size_t>> _members;
    std::vector<std::size_t> _lastSeenBy;
};

}  // namespace

std::vector<std::size_t> BatchOrder(std::span<const BatchPiece> pieces) {
    // Two pieces of different kinds in one layer never overlap, since the later one would have
    // gone a layer further; pieces of one kind and layer keep their order inside the shared draw.
    std::vector<std::size_t> layers(pieces.size(), 0);
    PieceGrid grid(pieces);
    for (std::size_t later = 0; later < pieces.size(); ++later) {
        grid.ForEachNear(pieces[later].bounds, later, [&](std::size_t earlier) {
            if (PixelRect::Intersect(pieces[earlier].bounds, pieces[later].bounds).Empty()) {
                return;
            }
            const std::size_t after = pieces[earlier].kind == pieces[later].kind ? 0 : 1;
            layers[later] = std::max(layers[later], layers[earlier] + after);
        });
        grid.Add(pieces[later].bounds, later);
    }
    std::vector<std::size_t> order(pieces.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return layers[a] != layers[b] ? layers[a] < layers[b] : pieces[a].kind < pieces[b].kind;
    });
    return order;
}

}  // namespace Desktop
