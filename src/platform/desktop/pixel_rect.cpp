/*
 * Works out which pixels of a frame a mesh may touch and reduces a list of such rectangles to a
 * few. ScreenBounds projects a mesh's cube and hands the corners to Around, which rounds outwards
 * and clips. Coalesce builds on Merge to trade some extra covered pixels for fewer rectangles.
 * Right and bottom edges are exclusive throughout, and a rectangle without area counts as covering
 * nothing.
 */
#include "platform/desktop/pixel_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/desktop/mesh_pass.h"

namespace Desktop {
namespace {

// Pixels added around a mesh's bounds: rasterisation and filtering reach a little past them.
constexpr int kMeshMargin = 2;

// Strict comparisons: a rectangle at x 0 of width 10 and one at x 10 only touch, and do not
// overlap.
bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

// An empty rectangle is passed over rather than merged, since its position would stretch the
// result. This lets a union start from a default rectangle.
PixelRect PixelRect::Merge(const PixelRect& a, const PixelRect& b) {
    if (a.Empty()) {
        return b;
    }
    if (b.Empty()) {
        return a;
    }
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

PixelRect PixelRect::Intersect(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    return right > left && bottom > top ? PixelRect{left, top, right - left, bottom - top} : PixelRect{};
}

PixelRect PixelRect::Around(glm::vec2 low, glm::vec2 high, int margin, glm::ivec2 size) {
    // Written as a negation because a comparison with a NaN is false, so a NaN corner ends up here
    // as well.
    if (!(low.x <= high.x && low.y <= high.y)) {
        return {};  // no corner at all, or not a number
    }
    // Rounds outwards, then adds the margin: from 10.4 to 20.2 with margin 2 gives left 8 and
    // right 23. A corner far to the left is raised to -1 before the cast, as a huge float does not
    // fit an int; clipping to 0 follows anyway.
    const int left = std::max(0, static_cast<int>(std::floor(std::max(low.x, -1.0f))) - margin);
    const int top = std::max(0, static_cast<int>(std::floor(std::max(low.y, -1.0f))) - margin);
    const int right = std::min(size.x, static_cast<int>(std::ceil(std::min(high.x, size.x + 1.0f))) + margin);
    const int bottom =
        std::min(size.y, static_cast<int>(std::ceil(std::min(high.y, size.y + 1.0f))) + margin);
    return right > left && bottom > top ? PixelRect{left, top, right - left, bottom - top} : PixelRect{};
}

// Rows come out top first only if the view projection already includes
// RenderTarget::TopRowFirst().
PixelRect ScreenBounds(const MeshDraw& draw, const glm::mat4& viewProjection, glm::ivec2 size) {
    // Every mesh kind fits in the unit cube around its object.
    const glm::mat4 toClip = viewProjection * draw.instance.model;
    glm::vec2 low(INFINITY);
    glm::vec2 high(-INFINITY);
    // The three bits of the counter pick the side on x, y and z: corner 5, binary 101, is (0.5,
    // -0.5, 0.5).
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec4 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                              (corner & 4) ? 0.5f : -0.5f, 1.0f);
        const glm::vec4 clip = toClip * local;
        // After the divide, -1 to 1 maps onto the frame's width and height, so 0 lands on pixel
        // 960 of 1920.
        const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(size);
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    return PixelRect::Around(low, high, kMeshMargin, size);
}

std::vector<PixelRect> Coalesce(std::vector<PixelRect> rects, std::size_t most) {
    std::erase_if(rects, [](const PixelRect& rect) { return rect.Empty(); });
    // Joining pairs costs the square of the count; past this many they are joined at once.
    const bool many = rects.size() > kMostToPair;
    // Starts over after each join, because the grown rectangle may now overlap one already passed.
    // Each join removes a rectangle, so the loop ends.
    for (bool joined = !many; joined;) {
        joined = false;
        for (std::size_t i = 0; i < rects.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                if (Overlap(rects[i], rects[j])) {
                    rects[i] = PixelRect::Merge(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    break;
                }
            }
        }
    }
    if (many) {
        PixelRect all;
        for (const PixelRect& rect : rects) {
            all = PixelRect::Merge(all, rect);
        }
        rects.assign(1, all);
    }
    // Too many apart: the two whose join takes in the fewest pixels they did not cover, again.
    while (rects.size() > std::max<std::size_t>(most, 1)) {
        std::size_t first = 0;
        std::size_t second = 1;
        long cheapest = std::numeric_limits<long>::max();
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                // The cost of a join is the area gained. For 10x10 squares at x 0, 12 and 100 in
                // one row, the first two cost 220 - 200 = 20 and the outer two 1100 - 200 = 900,
                // so the first two are joined.
                const long added = static_cast<long>(PixelRect::Merge(rects[i], rects[j]).Area()) -
                                   rects[i].Area() - rects[j].Area();
                if (added < cheapest) {
                    cheapest = added;
                    first = i;
                    second = j;
                }
            }
        }
        // The second index is the larger, so erasing it does not move the merged rectangle.
        rects[first] = PixelRect::Merge(rects[first], rects[second]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(second));
    }
    return rects;
}

}  // namespace Desktop
