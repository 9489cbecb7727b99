#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <span>
#include <vector>

namespace Desktop {

struct MeshDraw;

// A rectangle of frame pixels in the frame's own rows (the top row of the picture first): left,
// first row, width, height. What a scissor test takes.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    int Area() const { return width * height; }
    bool Empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;

    static PixelRect Whole(glm::ivec2 size) { return {0, 0, size.x, size.y}; }
    // The smallest rectangle holding both.
    static PixelRect Merge(const PixelRect& a, const PixelRect& b);
    // The part both cover; empty when they do not meet.
    static PixelRect Intersect(const PixelRect& a, const PixelRect& b);
    // The pixels between two corners in frame coordinates, grown by `margin` and clipped to a frame
    // of `size`.
    static PixelRect Around(glm::vec2 low, glm::vec2 high, int margin, glm::ivec2 size);
};

// The pixels of a frame of `size` that the draw's mesh may cover, a little enlarged for
// antialiased edges and clipped to the frame; empty when it is off screen.
PixelRect ScreenBounds(const MeshDraw& draw, const glm::mat4& viewProjection, glm::ivec2 size);

// Past this many rectangles, Coalesce joins them all into one.
inline constexpr std::size_t kMostToPair = 64;

// At most `most` rectangles covering all of `rects`: overlapping ones joined, then, while too many
// remain, the two whose join adds the fewest pixels; the whole list joined into one when it holds
// more than `kMostToPair`.
std::vector<PixelRect> Coalesce(std::vector<PixelRect> rects, std::size_t most);

}  // namespace Desktop
