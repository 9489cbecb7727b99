#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

#include "platform/desktop/mesh_pass.h"
#include "platform/desktop/pixel_rect.h"
#include "platform/desktop/render_target.h"
#include "platform/desktop/stillness_tracker.h"

namespace Desktop {

// The board drawn once: the still meshes of one camera, over its clear colour, kept in an image.
// Each frame the image is copied into the frame and only the moving meshes are drawn live, over
// it: what moves (a tile flying to the bar, one fading, confetti) is never under a still tile, so
// the board's depth need not be copied. When a few meshes join or leave the still set, only the
// screen rectangles they cover are redrawn, but meshes that only joined (a layer of tiles landing
// in a build-up, several a frame) are drawn into the image alone, against the depth it keeps of
// the still board (4 MB at 1080x1920), so whatever stands in front of them stays in front. The
// whole image is redrawn when the camera, the frame size or the pictures change, or when the
// changes cover much of the screen. In software rendering this is what makes a full board
// affordable at phone resolutions.
class BoardCache final {
  public:
    // Past this many changed rectangles in one frame, they are merged into one.
    static constexpr std::size_t kMostRegions = 6;

    // Sorts this frame's meshes of the camera into still and moving and brings the image of the
    // still ones, over `clearColor`, up to date for a frame of `size`. Leaves the image bound.
    void Update(MeshPass& pass, const glm::mat4& viewProjection, const glm::vec4& clearColor,
                std::span<const MeshDraw> draws, glm::ivec2 size);
    // Draws the board into `region` of the bound `frame`, whose scissor rectangle it is: the
    // image, then the moving meshes over it.
    void Compose(MeshPass& pass, const glm::mat4& viewProjection, RenderTarget& frame,
                 const PixelRect& region);
    // How many times all or part of the board image was drawn.
    int Redraws() const { return _redraws; }

  private:
    void Redraw(MeshPass& pass, const glm::mat4& viewProjection, const glm::vec4& clearColor,
                std::span<const MeshDraw> draws);

    RenderTarget _image;
    StillnessTracker _tracker;
    StillnessTracker::Split _split;
    // The screen bounds of the split's meshes, and those meeting the region being drawn, kept to
    // spare allocations.
    std::vector<PixelRect> _movingBounds;
    std::vector<PixelRect> _stillBounds;
    std::vector<MeshDraw> _meeting;
    bool _valid = false;
    glm::mat4 _viewProjection{0.0f};
    glm::vec4 _clearColor{-1.0f};
    int _pictureGeneration = -1;
    int _redraws = 0;
};

}  // namespace Desktop
