/*
 * Checks that BatchOrder, which returns indices into the given pieces, brings pieces of one kind
 * together while overlapping pieces keep their order. A table fixes the exact result for small
 * cases, and 300 random pieces then test the pair rule and the gain in draw calls.
 */
#include "platform/desktop/batch_order.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace Desktop {
namespace {

// Counts stretches of equal kind in drawing order. For kinds 0, 1, 0, 1 the order 0, 1, 2, 3 gives
// four runs and 0, 2, 1, 3 gives two; an empty order gives none.
std::size_t Runs(const std::vector<BatchPiece>& pieces, const std::vector<std::size_t>& order) {
    std::size_t runs = 0;
    for (std::size_t at = 0; at < order.size(); ++at) {
        runs += at == 0 || pieces[order[at]].kind != pieces[order[at - 1]].kind ? 1 : 0;
    }
    return runs;
}

struct OrderCase {
    const char* name;
    std::vector<BatchPiece> pieces;
    std::vector<std::size_t> order;
};

TEST(BatchOrderTest, GroupsKindsWhereNothingBetweenOverlaps) {
    const PixelRect left{0, 0, 10, 10};
    const PixelRect right{20, 0, 10, 10};
    const PixelRect both{0, 0, 30, 10};
    // In the second case the last piece lies over piece 1, so it cannot move up to join piece 0.
    // In the third it lies clear of piece 1 and can.
    const std::vector<OrderCase> cases{
        {"apart, alternating kinds", {{0, left}, {1, left}, {0, right}, {1, right}}, {0, 2, 1, 3}},
        {"each over the one before", {{0, both}, {1, left}, {0, left}}, {0, 1, 2}},
        {"over an earlier one of its kind only", {{0, both}, {1, left}, {0, right}}, {0, 2, 1}},
        {"touching corners do not overlap",
         {{0, left}, {1, {10, 0, 10, 10}}, {0, {0, 10, 10, 10}}},
         {0, 2, 1}},
        {"nothing", {}, {}},
    };
    for (const OrderCase& test : cases) {
        EXPECT_EQ(BatchOrder(test.pieces), test.order) << test.name;
    }
}

// Whatever the pieces, any two that overlap are drawn in their first order, and the reordering
// never needs more draw calls than the order given.
TEST(BatchOrderTest, KeepsTheOrderOfEveryOverlappingPair) {
    // The fixed seed makes a failure repeatable.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> at(-100, 200);
    std::uniform_int_distribution<int> size(1, 60);
    std::uniform_int_distribution<std::size_t> kind(0, 3);
    std::vector<BatchPiece> pieces;
    for (int index = 0; index < 300; ++index) {
        // Now and then a backdrop over everything.
        const int across = index % 50 == 0 ? 400 : size(random);
        pieces.push_back({kind(random), {at(random), at(random), across, size(random)}});
    }
    const std::vector<std::size_t> order = BatchOrder(pieces);
    ASSERT_EQ(order.size(), pieces.size());
    // The inverse of order: for each piece, the step at which it is drawn.
    std::vector<std::size_t> position(pieces.size());
    for (std::size_t drawn = 0; drawn < order.size(); ++drawn) {
        position[order[drawn]] = drawn;
    }
    for (std::size_t later = 0; later < pieces.size(); ++later) {
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            if (!PixelRect::Intersect(pieces[earlier].bounds, pieces[later].bounds).Empty()) {
                ASSERT_LT(position[earlier], position[later]) << earlier << " and " << later;
            }
        }
    }
    std::vector<std::size_t> given(pieces.size());
    for (std::size_t index = 0; index < given.size(); ++index) {
        given[index] = index;
    }
    // Strictly fewer, since returning the pieces in their given order would pass the pair check
    // above.
    EXPECT_LT(Runs(pieces, order), Runs(pieces, given));
}

}  // namespace
}  // namespace Desktop
