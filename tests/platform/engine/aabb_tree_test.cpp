/*
 * Exercises the bounding-box tree through insertion, removal, updates and ray casts. The tests
 * build rows or columns of unit boxes, cast a downward ray and count the callbacks, so balance,
 * box widening and pruning show up as tree heights and visit counts.
 */
#include "platform/engine/aabb_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using Engine::Aabb;
using Engine::AabbTree;
using Engine::Ray;
using Engine::Vector3;

// A row of unit boxes along x, one unit apart, inserted in order: the input that degrades an
// unbalanced tree into a list.
std::vector<int> InsertRow(AabbTree& tree, int count) {
    std::vector<int> leaves;
    for (int i = 0; i < count; ++i) {
        const auto x = static_cast<float>(2 * i);
        leaves.push_back(
            tree.Insert({{x, 0.0f, 0.0f}, {x + 1.0f, 1.0f, 1.0f}}, static_cast<std::uint32_t>(i)));
    }
    return leaves;
}

// Leaves the limit passed to the callback untouched, so no hit shortens the ray and each leaf it
// reaches is counted. The ray runs from y = 5 to y = -5, right through boxes spanning y 0 to 1.
int VisitsOfADownwardRayAt(const AabbTree& tree, float x, std::vector<std::uint32_t>& visited) {
    visited.clear();
    tree.Raycast(Ray{{x, 5.0f, 0.5f}, {0.0f, -1.0f, 0.0f}}, 10.0f,
                 [&](std::uint32_t payload, float&) { visited.push_back(payload); });
    return static_cast<int>(visited.size());
}

TEST(AabbTreeTest, StaysBalancedAndARayVisitsOnlyTheBoxesOnItsWay) {
    AabbTree tree;
    const std::vector<int> leaves = InsertRow(tree, 1024);
    // 1024 is 2^10, so the bound is twice the ideal depth; a list-shaped tree would be hundreds of
    // levels deep.
    EXPECT_LE(tree.Height(), 2 * 10);
    std::vector<std::uint32_t> visited;
    // Box i spans x from 2i to 2i + 1, so x = 200.5 meets box 100, while 201.5 falls in the gap
    // before box 101 at 202. The widening must therefore stay below half a unit.
    EXPECT_EQ(VisitsOfADownwardRayAt(tree, 200.5f, visited), 1);
    EXPECT_EQ(visited.front(), 100u);
    EXPECT_EQ(VisitsOfADownwardRayAt(tree, 201.5f, visited), 0);

    // Removing the even boxes leaves 512 = 2^9 of them, hence the bound of 18 below. Box 100 goes
    // and box 101 stays.
    for (std::size_t i = 0; i < leaves.size(); i += 2) {
        tree.Remove(leaves[i]);
    }
    EXPECT_LE(tree.Height(), 2 * 9);
    EXPECT_EQ(VisitsOfADownwardRayAt(tree, 200.5f, visited), 0);
    EXPECT_EQ(VisitsOfADownwardRayAt(tree, 202.5f, visited), 1);
}

TEST(AabbTreeTest, SmallMovesStayInTheWidenedBoxAndLargeOnesMoveTheLeaf) {
    AabbTree tree;
    const int leaf = InsertRow(tree, 8)[3];
    // A copy, so the comparison after the update is against the old box.
    const Aabb widened = tree.LeafBox(leaf);
    tree.Update(leaf, {{6.05f, 0.0f, 0.0f}, {7.05f, 1.0f, 1.0f}});
    EXPECT_EQ(tree.LeafBox(leaf).min, widened.min);
    // The row of eight ends at x = 15, so a hit at 40.5 can come from the moved leaf alone.
    tree.Update(leaf, {{40.0f, 0.0f, 0.0f}, {41.0f, 1.0f, 1.0f}});
    std::vector<std::uint32_t> visited;
    EXPECT_EQ(VisitsOfADownwardRayAt(tree, 6.5f, visited), 0);
    EXPECT_EQ(VisitsOfADownwardRayAt(tree, 40.5f, visited), 1);
}

TEST(AabbTreeTest, AHitShortensTheRayAndPrunesEverythingBehindIt) {
    AabbTree tree;
    // A column of boxes under the ray, one above the other.
    for (int i = 0; i < 64; ++i) {
        const auto y = static_cast<float>(-2 * i);
        tree.Insert({{0.0f, y, 0.0f}, {1.0f, y + 1.0f, 1.0f}}, static_cast<std::uint32_t>(i));
    }
    int visits = 0;
    tree.Raycast(Ray{{0.5f, 5.0f, 0.5f}, {0.0f, -1.0f, 0.0f}}, 1000.0f, [&](std::uint32_t, float& limit) {
        ++visits;
        // The top of box 0 is at y = 1, 4 units below the origin, and box 1 starts 6 units below.
        // After one callback the rest of the column is out of reach; the bound of 2 leaves the
        // visiting order open.
        limit = std::min(limit, 4.0f);
    });
    EXPECT_LE(visits, 2);
}

}  // namespace
