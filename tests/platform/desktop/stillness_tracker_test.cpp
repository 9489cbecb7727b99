#include "platform/desktop/stillness_tracker.h"

#include <gtest/gtest.h>

#include <vector>

namespace Desktop {
namespace {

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
    tracker.Update(board, split);
    EXPECT_FALSE(split.Changed()) << "an unchanged still set redraws nothing";

    // Tile 1 starts to fly: it leaves, and the change is where it stood.
    tracker.Update(std::vector<MeshDraw>{DrawOf(0, 0.0f), DrawOf(1, 2.0f)}, split);
    ASSERT_EQ(split.changes.size(), 1u);
    EXPECT_EQ(split.changes[0], DrawOf(1, 1.0f));
    EXPECT_EQ(split.moving, std::vector<MeshDraw>{DrawOf(1, 2.0f)});

    // Tile 0 is gone (destroyed or hidden): the change is its last still look.
    tracker.Update(std::vector<MeshDraw>{DrawOf(1, 3.0f)}, split);
    EXPECT_EQ(split.changes, std::vector<MeshDraw>{DrawOf(0, 0.0f)});
    EXPECT_TRUE(split.still.empty());
}

TEST(StillnessTrackerTest, ParticlesAndTranslucentMeshesAlwaysMove) {
    StillnessTracker tracker;
    MeshDraw particle = DrawOf(0, 0.0f);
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
    EXPECT_EQ(split.changes, std::vector<MeshDraw>{DrawOf(0, 0.0f)});
}

}  // namespace
}  // namespace Desktop
