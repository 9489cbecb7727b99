#include "platform/desktop/rounded_rect_pieces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Desktop {
namespace {

// Pixels closer than this to the outline may be partly covered (the edge fades over one pixel).
constexpr float kRimWidth = 1.0f;
constexpr int kMostArcSegments = 16;

void AddTriangle(std::vector<glm::vec2>& triangles, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    triangles.insert(triangles.end(), {a, b, c});
}

void AddRect(std::vector<glm::vec2>& triangles, glm::vec2 low, glm::vec2 high) {
    if (low.x >= high.x || low.y >= high.y) {
        return;
    }
    AddTriangle(triangles, low, {low.x, high.y}, high);
    AddTriangle(triangles, low, high, {high.x, low.y});
}

// Enough chords that the ring between them and the arc stays under a pixel or so wide.
int ArcSegments(float radius) {
    return std::clamp(static_cast<int>(std::ceil(std::sqrt(radius) * 0.75f)), 1, kMostArcSegments);
}

}  // namespace

RoundedRectPieces RoundedRectPieces::Cut(glm::vec2 half, float radius) {
    RoundedRectPieces pieces;
    if (radius < kLeastRadius || half.x < radius || half.y < radius) {
        AddRect(pieces.ring, -half, half);
        return pieces;
    }
    // Each value is computed once, so points shared by two pieces are bit for bit the same.
    const glm::vec2 inner = half - kRimWidth;    // the rim's inner edge on the straight sides
    const glm::vec2 centre = half - radius;      // where the corner arcs are centred
    const float arcRadius = radius - kRimWidth;  // the arc's inner edge
    const int segments = ArcSegments(arcRadius);
    // The middle column and the side strips, in three rows so that every shared edge runs between
    // the same two points.
    AddRect(pieces.inside, {-centre.x, -inner.y}, {centre.x, -centre.y});
    AddRect(pieces.inside, {-centre.x, -centre.y}, centre);
    AddRect(pieces.inside, {-centre.x, centre.y}, {centre.x, inner.y});
    AddRect(pieces.inside, {-inner.x, -centre.y}, {-centre.x, centre.y});
    AddRect(pieces.inside, {centre.x, -centre.y}, {inner.x, centre.y});
    AddRect(pieces.ring, {-half.x, -centre.y}, {-inner.x, centre.y});
    AddRect(pieces.ring, {inner.x, -centre.y}, {half.x, centre.y});
    AddRect(pieces.ring, {-centre.x, -half.y}, {centre.x, -inner.y});
    AddRect(pieces.ring, {-centre.x, inner.y}, {centre.x, half.y});
    for (const glm::vec2 side : std::array<glm::vec2, 4>{{{1, 1}, {-1, 1}, {-1, -1}, {1, -1}}}) {
        const glm::vec2 arcCentre = side * centre;
        const glm::vec2 outerCorner = side * half;
        // From the arc's end on the side strip to its end on the middle column.
        std::vector<glm::vec2> arc{side * glm::vec2(inner.x, centre.y)};
        for (int segment = 1; segment < segments; ++segment) {
            const float angle =
                std::numbers::pi_v<float> * 0.5f * static_cast<float>(segment) / static_cast<float>(segments);
            arc.push_back(arcCentre + side * arcRadius * glm::vec2(std::cos(angle), std::sin(angle)));
        }
        arc.push_back(side * glm::vec2(centre.x, inner.y));
        for (std::size_t point = 0; point + 1 < arc.size(); ++point) {
            AddTriangle(pieces.inside, arcCentre, arc[point], arc[point + 1]);
            AddTriangle(pieces.ring, outerCorner, arc[point + 1], arc[point]);
        }
        AddTriangle(pieces.ring, arc.front(), side * glm::vec2(half.x, centre.y), outerCorner);
        AddTriangle(pieces.ring, arc.back(), outerCorner, side * glm::vec2(centre.x, half.y));
    }
    return pieces;
}

}  // namespace Desktop
