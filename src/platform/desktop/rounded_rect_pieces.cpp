#include "platform/desktop/rounded_rect_pieces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/common.hpp>
#include <numbers>

namespace Desktop {
namespace {

// Pixels closer than this to the outline may be partly covered: the edge fades from half a pixel
// inside it to half a pixel outside.
constexpr float kRimWidth = 1.0f;
constexpr float kFadeOutside = 0.5f;
constexpr int kMostCornerStrips = 32;

void AddRect(std::vector<glm::vec2>& triangles, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 low = glm::min(a, b);
    const glm::vec2 high = glm::max(a, b);
    if (low.x >= high.x || low.y >= high.y) {
        return;
    }
    triangles.insert(triangles.end(), {low, {low.x, high.y}, high, low, high, {high.x, low.y}});
}

// A corner up to the largest whole one in one strip; a larger one in enough strips that the rim
// left beside each stays a few pixels wide.
int CornerStrips(float radius) {
    if (radius <= RoundedRectPieces::kLargestWholeCorner) {
        return 1;
    }
    const float insideRadius = radius - kRimWidth;
    return std::clamp(static_cast<int>(std::ceil(std::sqrt(insideRadius) * 1.5f)), 1, kMostCornerStrips);
}

// How far from the arc's centre a circle of `radius` reaches at `height` above it.
float Reach(float radius, float height) {
    return height < radius ? std::sqrt(radius * radius - height * height) : 0.0f;
}

}  // namespace

RoundedRectPieces RoundedRectPieces::Cut(glm::vec2 half, float radius) {
    RoundedRectPieces pieces;
    if (radius < kLeastRadius || half.x < radius || half.y < radius) {
        AddRect(pieces.ring, -half, half);
        return pieces;
    }
    // Each value is computed once, so edges shared by two pieces are bit for bit the same.
    const glm::vec2 inner = half - kRimWidth;  // the rim's inner edge on the straight sides
    const glm::vec2 centre = half - radius;    // where the corner arcs are centred
    // The middle column and the side strips, with their rims.
    AddRect(pieces.inside, {-centre.x, -inner.y}, {centre.x, inner.y});
    AddRect(pieces.inside, {-inner.x, -centre.y}, {-centre.x, centre.y});
    AddRect(pieces.inside, {centre.x, -centre.y}, {inner.x, centre.y});
    AddRect(pieces.ring, {-half.x, -centre.y}, {-inner.x, centre.y});
    AddRect(pieces.ring, {inner.x, -centre.y}, {half.x, centre.y});
    AddRect(pieces.ring, {-centre.x, -half.y}, {centre.x, -inner.y});
    AddRect(pieces.ring, {-centre.x, inner.y}, {centre.x, half.y});
    // Each corner in horizontal strips: fully covered up to where the inner arc is at the strip's
    // far edge, rim from there to where the outer fade ends at its near edge, and nothing beyond,
    // where the corner is empty. Only upright rectangles, which a software driver fills fastest.
    const float insideRadius = radius - kRimWidth;
    const float outsideRadius = radius + kFadeOutside;
    const int strips = CornerStrips(radius);
    std::vector<float> heights{0.0f};
    for (int strip = 1; strip < strips; ++strip) {
        heights.push_back(insideRadius * std::sin(std::numbers::pi_v<float> * 0.5f *
                                                  static_cast<float>(strip) / static_cast<float>(strips)));
    }
    heights.push_back(radius);
    for (const glm::vec2 side : std::array<glm::vec2, 4>{{{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}}) {
        const auto at = [&](float across, float up) { return side * (centre + glm::vec2(across, up)); };
        for (std::size_t strip = 0; strip + 1 < heights.size(); ++strip) {
            const float near = heights[strip];
            const float far = heights[strip + 1];
            const float covered = Reach(insideRadius, far);
            const float touched = std::min(Reach(outsideRadius, near), radius);
            AddRect(pieces.inside, at(0.0f, near), at(covered, far));
            AddRect(pieces.ring, at(covered, near), at(touched, far));
        }
    }
    return pieces;
}

}  // namespace Desktop
