#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/desktop/mesh_pass.h"

namespace Desktop {

// Tells the meshes that stand still from those that move, frame by frame, so the still board can
// be drawn once and reused. A mesh counts as still once it has looked exactly the same (place,
// colour, picture, shading) for two frames after the last one it changed in: a tile that pauses
// for one frame inside a tween then forces no redraws, and a settling tile is drawn live for no
// longer than that (a build-up settles dozens at a time). Particles (no source) and translucent
// meshes always count as moving: they change or need drawing over what is behind them.
class StillnessTracker final {
  public:
    static constexpr int kSettleFrames = 2;
    // At most this many settled meshes join a still set that already holds some, in one frame: a
    // layer of tiles landing together would otherwise have a third of the board image drawn again
    // in one frame. Those past it are drawn live a frame or two longer. A board's first meshes all
    // join at once, as its image is drawn whole then anyway.
    static constexpr std::size_t kMostJoinsPerFrame = 16;

    struct Split {
        std::vector<MeshDraw> still;
        std::vector<MeshDraw> moving;
        // Where the still set differs from the previous frame's: each mesh that joined it (as it
        // looks now) and each that left it or is gone (as it looked while still).
        std::vector<MeshDraw> changes;
        // How many of the changes left the still set or are gone; the others joined it. When none
        // left, nothing drawn in the still image has to be taken out of it.
        std::size_t left = 0;
        bool Changed() const { return !changes.empty(); }
    };

    // This frame's draws split into still and moving, in their order.
    void Update(std::span<const MeshDraw> draws, Split& split);

  private:
    struct Track {
        MeshDraw draw;
        int unchangedFrames = 0;
        bool still = false;
        std::uint64_t seenInFrame = 0;
    };

    std::unordered_map<const void*, Track> _tracks;
    std::uint64_t _frame = 0;
    std::size_t _stillLastFrame = 0;
};

}  // namespace Desktop
