/*
 * Feeds the tracker hand-made frames of mesh draws and checks how it splits them into still and
 * moving ones. The tracker carries its history from one Update to the next, so each test is a
 * sequence whose order matters. Each call rewrites the same Split, whose changes list the draws
 * that joined or left the still set in that frame.
 */
#include "platform/desktop/stillness_tracker.h"

#include <gtest/gtest.h>

#include <vector>

namespace Desktop {
namespace {

// Only the addresses matter: each element stands for one renderer, by which a draw is recognised
// from frame to frame.
const int kRenderers[3] = {};

MeshDraw DrawOf(int which, float x, float alpha = 1.0f) {
    MeshDraw draw;
    draw.source = &kRenderers[which];
    draw.kind = Engine::MeshKind::Tile;
    draw.instance.model[3].x = x;
    draw.instance.color.a = alpha;
    return draw;
}

// Frames of the same draws until they have settled, returning the last split.
StillnessTracker::Split Settle(StillnessTracker& tracker, const std::vector<MeshDraw>& draws) {
    StillnessTracker::Split split;
    // Runs one frame more than kSettleFrames, because the draws still count as moving during the
    // first kSettleFrames updates. The returned split is therefore that of the frame in which they
    // join, with its changes filled in.
    for (int frame = 0; frame <= StillnessTracker::kSettleFrames; ++frame) {
        tracker.Update(draws, split);
    }
    return split;
}

TEST(StillnessTrackerTest, MeshesJoinTheStillSetOnceAfterSettlingAndLeaveAsTheyLooked) {
    StillnessTracker tracker;
    StillnessTracker::Split split;
    const std::vector<MeshDraw> board{DrawOf(0, 0.0f), DrawOf(1, 1.0f)};
    for (int frame = 0; frame < StillnessTracker::kSettleFrames; ++frame) {
        tracker.Update(board, split);
        EXPECT_EQ(split.moving.size(), 2u) << "frame " << frame;
        EXPECT_FALSE(split.Changed());
    }
    tracker.Update(board, split);
    EXPECT_EQ(split.still.size(), 2u);
    EXPECT_EQ(split.changes, board);
    EXPECT_EQ(split.left, 0u) << "both joined";
    tracker.Update(board, split);
    EXPECT_FALSE(split.Changed()) << "an unchanged still set redraws nothing";

    // Tile 1 starts to fly: it leaves, and the change is where it stood.
    tracker.Update(std::vector<MeshDraw>{DrawOf(0, 0.0f), DrawOf(1, 2.0f)}, split);
    ASSERT_EQ(split.changes.size(), 1u);
    // The change carries the old position, x = 1, not the new x = 2, because that is the place in
    // the still image that has to be drawn again.
    EXPECT_EQ(split.changes[0], DrawOf(1, 1.0f));
    EXPECT_EQ(split.left, 1u);
    EXPECT_EQ(split.moving, std::vector<MeshDraw>{DrawOf(1, 2.0f)});

    // Tile 0 is gone (destroyed or hidden): the change is its last still look.
    tracker.Update(std::vector<MeshDraw>{DrawOf(1, 3.0f)}, split);
    EXPECT_EQ(split.changes, std::vector<MeshDraw>{DrawOf(0, 0.0f)});
    EXPECT_EQ(split.left, 1u);
    // Tile 1 moved again, from 2 to 3, so it can't have settled and nothing is left in the set.
    EXPECT_TRUE(split.still.empty());
}

TEST(StillnessTrackerTest, ParticlesAndTranslucentMeshesAlwaysMove) {
    StillnessTracker tracker;
    MeshDraw particle = DrawOf(0, 0.0f);
    // A draw without a source can't be matched with the one of the frame before, so it never
    // settles however long it stays the same.
    particle.source = nullptr;
    const std::vector<MeshDraw> draws{particle, DrawOf(1, 0.0f, 0.5f)};
    const StillnessTracker::Split split = Settle(tracker, draws);
    EXPECT_TRUE(split.still.empty());
    EXPECT_EQ(split.moving, draws);
    EXPECT_FALSE(split.Changed());
}

TEST(StillnessTrackerTest, AStillMeshTurningTranslucentLeavesTheStillSet) {
    StillnessTracker tracker;
    Settle(tracker, {DrawOf(0, 0.0f)});
    StillnessTracker::Split split;
    tracker.Update(std::vector<MeshDraw>{DrawOf(0, 0.0f, 0.5f)}, split);
    // The change is the opaque look it had while still, not the new one with alpha 0.5.
    EXPECT_EQ(split.changes, std::vector<MeshDraw>{DrawOf(0, 0.0f)});
}

// A layer of tiles landing together onto a board joins its still set a limited number a frame, so
// its image is drawn again in parts; a board's first tiles join at once.
TEST(StillnessTrackerTest, ALandingLayerJoinsAStillBoardAFewAFrame) {
    // Two full frames of joins and three left over, so the limit shows twice and then the
    // remainder.
    constexpr std::size_t kLayer = 2 * StillnessTracker::kMostJoinsPerFrame + 3;
    // Both layers need distinct addresses that stay put: the first takes elements 0 to kLayer - 1,
    // the second those from kLayer on.
    static const std::vector<int> renderers(2 * kLayer);
    const auto layer = [](std::size_t first, float x) {
        std::vector<MeshDraw> draws;
        for (std::size_t index = first; index < first + kLayer; ++index) {
            MeshDraw draw = DrawOf(0, x);
            draw.source = &renderers[index];
            draws.push_back(draw);
        }
        return draws;
    };
    StillnessTracker tracker;
    std::vector<MeshDraw> board = layer(0, 0.0f);
    EXPECT_EQ(Settle(tracker, board).still.size(), kLayer) << "the first tiles join at once";

    const std::vector<MeshDraw> landed = layer(kLayer, 1.0f);
    board.insert(board.end(), landed.begin(), landed.end());
    StillnessTracker::Split split = Settle(tracker, board);
    // Settle has already run the first joining frame, so its count is recorded before the loop
    // goes on.
    std::vector<std::size_t> joins{split.changes.size()};
    // The bound of ten frames ends the loop even if some tiles never join; the comparison below
    // then fails instead of the test hanging.
    for (int frame = 0; frame < 10 && !split.moving.empty(); ++frame) {
        tracker.Update(board, split);
        joins.push_back(split.changes.size());
    }
    const std::vector<std::size_t> expected{StillnessTracker::kMostJoinsPerFrame,
                                            StillnessTracker::kMostJoinsPerFrame, 3};
    EXPECT_EQ(joins, expected);
    EXPECT_EQ(split.still.size(), 2 * kLayer);
}

}  // namespace
}  // namespace Desktop
