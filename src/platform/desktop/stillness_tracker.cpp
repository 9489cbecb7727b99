/*
 * Splits each frame's draws into still and moving by comparing each opaque mesh with its look one
 * frame earlier, kept in a track per source. One pass updates the tracks and notes joins and
 * leaves; a second drops the tracks that no draw touched. The counts assume one call per frame.
 */
#include "platform/desktop/stillness_tracker.h"

namespace Desktop {

void StillnessTracker::Update(std::span<const MeshDraw> draws, Split& split) {
    ++_frame;
    split.still.clear();
    split.moving.clear();
    split.changes.clear();
    split.left = 0;
    std::size_t joined = 0;
    for (const MeshDraw& draw : draws) {
        if (draw.source == nullptr || draw.Translucent()) {
            split.moving.push_back(draw);
            continue;
        }
        auto [found, created] = _tracks.try_emplace(draw.source, Track{draw});
        Track& track = found->second;
        if (!created) {
            // Seen first in frame 1 and unchanged since, a mesh counts 0, 1, 2, so it can join in
            // frame 3.
            track.unchangedFrames = track.draw == draw ? track.unchangedFrames + 1 : 0;
        }
        track.seenInFrame = _frame;
        // A settled mesh stays still, or joins while this frame has joins left.
        const bool still = track.unchangedFrames >= kSettleFrames &&
                           (track.still || _stillLastFrame == 0 || joined < kMostJoinsPerFrame);
        joined += still && !track.still ? 1 : 0;
        if (still != track.still) {
            // A leaving mesh is reported as the track remembers it, so this must precede the
            // overwrite below.
            split.changes.push_back(still ? draw : track.draw);
            split.left += still ? 0 : 1;
        }
        track.draw = draw;
        track.still = still;
        (still ? split.still : split.moving).push_back(draw);
    }
    std::erase_if(_tracks, [&](const auto& entry) {
        const Track& track = entry.second;
        if (track.seenInFrame == _frame) {
            return false;
        }
        if (track.still) {
            split.changes.push_back(track.draw);
            ++split.left;
        }
        return true;
    });
    _stillLastFrame = split.still.size();
}

}  // namespace Desktop
