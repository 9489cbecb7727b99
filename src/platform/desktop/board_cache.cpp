#include "platform/desktop/board_cache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace Desktop {
namespace {

// Pixels added around a mesh's bounds: rasterisation and filtering reach a little past them.
constexpr int kMargin = 2;
// Above this share of the frame, one full redraw costs less than several partial ones.
constexpr float kMostPartialShare = 0.5f;

// A rectangle of frame pixels: left, bottom, width, height.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int Area() const { return width * height; }
};

PixelRect Merge(const PixelRect& a, const PixelRect& b) {
    const int left = std::min(a.x, b.x);
    const int bottom = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int top = std::max(a.y + a.height, b.y + b.height);
    return {left, bottom, right - left, top - bottom};
}

// The pixels of a frame of `size` that the draw's mesh may cover, a little enlarged for
// antialiased edges and clipped to the frame; empty when it is off screen.
PixelRect ScreenBounds(const MeshDraw& draw, const glm::mat4& viewProjection, glm::ivec2 size) {
    // Every mesh kind fits in the unit cube around its object.
    const glm::mat4 toClip = viewProjection * draw.instance.model;
    glm::vec2 low(INFINITY);
    glm::vec2 high(-INFINITY);
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec4 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                              (corner & 4) ? 0.5f : -0.5f, 1.0f);
        const glm::vec4 clip = toClip * local;
        const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(size);
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    const int left = std::max(0, static_cast<int>(std::floor(low.x)) - kMargin);
    const int bottom = std::max(0, static_cast<int>(std::floor(low.y)) - kMargin);
    const int right = std::min(size.x, static_cast<int>(std::ceil(high.x)) + kMargin);
    const int top = std::min(size.y, static_cast<int>(std::ceil(high.y)) + kMargin);
    return right > left && top > bottom ? PixelRect{left, bottom, right - left, top - bottom} : PixelRect{};
}

// The rectangles to redraw for these changes: their bounds, merged into one when there are too
// many.
std::vector<PixelRect> Regions(std::span<const MeshDraw> changes, const glm::mat4& viewProjection,
                               glm::ivec2 size) {
    std::vector<PixelRect> regions;
    for (const MeshDraw& change : changes) {
        const PixelRect bounds = ScreenBounds(change, viewProjection, size);
        if (bounds.Area() > 0) {
            regions.push_back(bounds);
        }
    }
    if (regions.size() > BoardCache::kMostRegions) {
        PixelRect all = regions.front();
        for (const PixelRect& region : regions) {
            all = Merge(all, region);
        }
        regions.assign(1, all);
    }
    return regions;
}

}  // namespace

void BoardCache::Draw(MeshPass& pass, const glm::mat4& viewProjection, const glm::vec4& clearColor,
                      std::span<const MeshDraw> draws, RenderTarget& frame) {
    _tracker.Update(draws, _split);
    const bool resized = _image.Resize(frame.Size());
    const bool whole = !_valid || resized || viewProjection != _viewProjection || clearColor != _clearColor ||
                       pass.PictureGeneration() != _pictureGeneration;
    if (whole) {
        _image.Bind();
        Redraw(pass, viewProjection, clearColor);
        _valid = true;
        _viewProjection = viewProjection;
        _clearColor = clearColor;
        _pictureGeneration = pass.PictureGeneration();
    } else if (_split.Changed()) {
        const glm::ivec2 size = _image.Size();
        std::vector<PixelRect> regions = Regions(_split.changes, viewProjection, size);
        int area = 0;
        for (const PixelRect& region : regions) {
            area += region.Area();
        }
        if (static_cast<float>(area) > kMostPartialShare * static_cast<float>(size.x * size.y)) {
            regions.assign(1, PixelRect{0, 0, size.x, size.y});
        }
        _image.Bind();
        glEnable(GL_SCISSOR_TEST);
        for (const PixelRect& region : regions) {
            glScissor(region.x, region.y, region.width, region.height);
            Redraw(pass, viewProjection, clearColor);
        }
        glDisable(GL_SCISSOR_TEST);
    }
    _image.CopyTo(frame);
    pass.Draw(viewProjection, _split.moving);
}

void BoardCache::Redraw(MeshPass& pass, const glm::mat4& viewProjection, const glm::vec4& clearColor) {
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pass.Draw(viewProjection, _split.still);
    ++_redraws;
}

}  // namespace Desktop
