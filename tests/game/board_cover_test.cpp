#include "game/board_cover.h"

#include <gtest/gtest.h>

#include "game/layer.h"

namespace Varnex {
namespace {

// Grids for a level with first layer size 3 (layers of 3, 4, 3, 4 cells), all empty.
std::vector<OccupancyGrid> EmptyBoard(int layers) {
    std::vector<OccupancyGrid> grids;
    for (int i = 0; i < layers; ++i) {
        grids.emplace_back(i % 2 == 0 ? 3 : 4);
    }
    return grids;
}

struct Cell {
    int layer;
    int x;
    int y;
};

// Which cells of the layers above cover `below`: each is tried alone on an empty board.
std::vector<std::pair<int, int>> CoverersOn(int upper, Cell below) {
    std::vector<std::pair<int, int>> coverers;
    const int edge = upper % 2 == 0 ? 3 : 4;
    for (int y = 0; y < edge; ++y) {
        for (int x = 0; x < edge; ++x) {
            auto grids = EmptyBoard(4);
            grids[static_cast<std::size_t>(upper)].SetOccupied(x, y, true);
            if (!BoardCover::IsAvailable(grids, below.layer, below.x, below.y)) {
                coverers.emplace_back(x, y);
            }
            EXPECT_EQ(BoardCover::Covers(upper, x, y, below.layer, below.x, below.y),
                      !BoardCover::IsAvailable(grids, below.layer, below.x, below.y))
                << "layer " << upper << " (" << x << ", " << y << ") over layer " << below.layer;
        }
    }
    return coverers;
}

using Coverers = std::vector<std::pair<int, int>>;

TEST(BoardCover, CoveringFollowsTheHalfCellShiftOfOddLayers) {
    EXPECT_EQ(CoverersOn(0, {1, 0, 0}), (Coverers{{0, 0}}));  // the odd corner lies under one even cell
    EXPECT_EQ(CoverersOn(0, {1, 3, 3}), (Coverers{{2, 2}}));
    EXPECT_EQ(CoverersOn(0, {1, 1, 2}), (Coverers{{0, 1}, {1, 1}, {0, 2}, {1, 2}}));
    EXPECT_EQ(CoverersOn(0, {2, 1, 1}), (Coverers{{1, 1}}));
    EXPECT_EQ(CoverersOn(1, {2, 1, 1}), (Coverers{{1, 1}, {2, 1}, {1, 2}, {2, 2}}));
    // Layers further up count as much as the adjacent one.
    EXPECT_EQ(CoverersOn(0, {3, 0, 3}), (Coverers{{0, 2}}));
    EXPECT_EQ(CoverersOn(1, {3, 2, 1}), (Coverers{{2, 1}}));
    EXPECT_EQ(CoverersOn(2, {3, 3, 0}), (Coverers{{2, 0}}));
}

TEST(BoardCover, TopLayerIsAlwaysFree) {
    auto grids = EmptyBoard(3);
    for (OccupancyGrid& grid : grids) {
        for (int y = 0; y < grid.Edge(); ++y) {
            for (int x = 0; x < grid.Edge(); ++x) {
                grid.SetOccupied(x, y, true);
            }
        }
    }
    EXPECT_TRUE(BoardCover::IsAvailable(grids, 0, 1, 1));
    EXPECT_FALSE(BoardCover::IsAvailable(grids, 2, 1, 1));
    EXPECT_TRUE(BoardCover::IsAvailable({}, 0, 0, 0));
}

TEST(BoardCover, GridCopiesTheLayerByItsRowCount) {
    Layer layer{{LayerRow{{true, false, true}}, LayerRow{{false}}, LayerRow{{false, true, false, true}}}};
    const OccupancyGrid grid = OccupancyGrid::FromLayer(layer);
    EXPECT_EQ(grid.Edge(), 3);
    EXPECT_TRUE(grid.IsOccupied(0, 0));
    EXPECT_FALSE(grid.IsOccupied(1, 0));
    EXPECT_FALSE(grid.IsOccupied(1, 1));  // beyond a short row: empty
    EXPECT_TRUE(grid.IsOccupied(1, 2));
    EXPECT_FALSE(grid.IsOccupied(3, 2));  // beyond the grid: empty
    EXPECT_FALSE(grid.IsOccupied(-1, 0));
    EXPECT_TRUE(grid.HasAny());
    EXPECT_FALSE(OccupancyGrid(4).HasAny());
}

}  // namespace
}  // namespace Varnex
