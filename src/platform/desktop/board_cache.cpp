#include "platform/desktop/board_cache.h"

#include <epoxy/gl.h>

#include "platform/desktop/pixel_rect.h"

namespace Desktop {
namespace {

// Above this share of the frame, one full redraw costs less than several partial ones.
constexpr float kMostPartialShare = 0.5f;

// Each draw's bounds on screen, in the draws' order.
void BoundsOf(std::span<const MeshDraw> draws, const glm::mat4& viewProjection, glm::ivec2 size,
              std::vector<PixelRect>& bounds) {
    bounds.clear();
    for (const MeshDraw& draw : draws) {
        bounds.push_back(ScreenBounds(draw, viewProjection, size));
    }
}

// The rectangles to redraw for these changes: their bounds, joined into few.
std::vector<PixelRect> Regions(std::span<const MeshDraw> changes, const glm::mat4& viewProjection,
                               glm::ivec2 size) {
    std::vector<PixelRect> regions;
    BoundsOf(changes, viewProjection, size, regions);
    return Coalesce(std::move(regions), BoardCache::kMostRegions);
}

// The draws whose `bounds` meet `region`. A region drawn again sends the driver only these: it sets
// up every triangle it is sent however little of it the region shows, and when a layer of tiles
// lands in a build-up, several regions of the whole board are drawn again in one frame.
void Meeting(std::span<const MeshDraw> draws, std::span<const PixelRect> bounds, const PixelRect& region,
             std::vector<MeshDraw>& meeting) {
    meeting.clear();
    for (std::size_t index = 0; index < draws.size(); ++index) {
        if (!PixelRect::Intersect(bounds[index], region).Empty()) {
            meeting.push_back(draws[index]);
        }
    }
}

}  // namespace

void BoardCache::Update(MeshPass& pass, const glm::mat4& viewProjection, const glm::vec4& clearColor,
                        std::span<const MeshDraw> draws, glm::ivec2 size) {
    _tracker.Update(draws, _split);
    // Once a frame, for every region the frame's moving meshes are drawn in.
    BoundsOf(_split.moving, viewProjection, size, _movingBounds);
    const bool resized = _image.Resize(size);
    const bool whole = !_valid || resized || viewProjection != _viewProjection || clearColor != _clearColor ||
                       pass.PictureGeneration() != _pictureGeneration;
    if (whole) {
        _image.Bind();
        Redraw(pass, viewProjection, clearColor, _split.still);
        _valid = true;
        _viewProjection = viewProjection;
        _clearColor = clearColor;
        _pictureGeneration = pass.PictureGeneration();
    } else if (_split.Changed() && _split.left == 0) {
        _image.Bind();
        pass.Draw(viewProjection, _split.changes);
    } else if (_split.Changed()) {
        std::vector<PixelRect> regions = Regions(_split.changes, viewProjection, size);
        int area = 0;
        for (const PixelRect& region : regions) {
            area += region.Area();
        }
        if (static_cast<float>(area) > kMostPartialShare * static_cast<float>(size.x * size.y)) {
            regions.assign(1, PixelRect::Whole(size));
        }
        BoundsOf(_split.still, viewProjection, size, _stillBounds);
        _image.Bind();
        glEnable(GL_SCISSOR_TEST);
        for (const PixelRect& region : regions) {
            glScissor(region.x, region.y, region.width, region.height);
            Meeting(_split.still, _stillBounds, region, _meeting);
            Redraw(pass, viewProjection, clearColor, _meeting);
        }
        glDisable(GL_SCISSOR_TEST);
    }
}

void BoardCache::Compose(MeshPass& pass, const glm::mat4& viewProjection, RenderTarget& frame,
                         const PixelRect& region) {
    glDisable(GL_SCISSOR_TEST);
    _image.CopyColorTo(frame, region);
    glEnable(GL_SCISSOR_TEST);
    // The moving meshes go over the still board: only they are tested against each other.
    glClear(GL_DEPTH_BUFFER_BIT);
    Meeting(_split.moving, _movingBounds, region, _meeting);
    pass.Draw(viewProjection, _meeting);
}

void BoardCache::Redraw(MeshPass& pass, const glm::mat4& viewProjection, const glm::vec4& clearColor,
                        std::span<const MeshDraw> draws) {
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pass.Draw(viewProjection, draws);
    ++_redraws;
}

}  // namespace Desktop
