#include "platform/desktop/rounded_rect_pieces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <vector>

namespace Desktop {
namespace {

float Area(const std::vector<glm::vec2>& triangles) {
    float area = 0.0f;
    for (std::size_t at = 0; at + 2 < triangles.size(); at += 3) {
        const glm::vec2 u = triangles[at + 1] - triangles[at];
        const glm::vec2 v = triangles[at + 2] - triangles[at];
        area += std::abs(u.x * v.y - u.y * v.x) * 0.5f;
    }
    return area;
}

// Signed distance to the outline of the rounded rectangle, negative inside.
float Distance(glm::vec2 point, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::abs(point) - half + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

struct Shape {
    glm::vec2 half;
    float radius;
};

class RoundedRectPiecesTest : public testing::TestWithParam<Shape> {};

// The pieces tile the rectangle (their areas add up to it with every triangle inside it), every
// point of the inside is at least a pixel within the outline, so fully covered, and the rim that
// pays for the distance is only a thin band along the outline and the corners outside the arcs.
TEST_P(RoundedRectPiecesTest, TileTheRectangleWithAFullyCoveredInsideAndAThinRim) {
    const Shape shape = GetParam();
    const RoundedRectPieces pieces = RoundedRectPieces::Cut(shape.half, shape.radius);
    const float rectangle = 4.0f * shape.half.x * shape.half.y;
    EXPECT_NEAR(Area(pieces.inside) + Area(pieces.ring), rectangle, rectangle * 1e-5f);
    for (const std::vector<glm::vec2>* triangles : {&pieces.inside, &pieces.ring}) {
        for (const glm::vec2& point : *triangles) {
            EXPECT_LE(std::abs(point.x), shape.half.x + 1e-3f);
            EXPECT_LE(std::abs(point.y), shape.half.y + 1e-3f);
        }
    }
    // The inset shape is convex, so its triangles are inside once their corners are.
    for (const glm::vec2& point : pieces.inside) {
        EXPECT_LE(Distance(point, shape.half, shape.radius), -1.0f + 1e-3f);
    }
    const float perimeter = 4.0f * (shape.half.x + shape.half.y);
    const float outsideArcs = (4.0f - 3.14159265f) * shape.radius * shape.radius;
    EXPECT_LT(Area(pieces.ring), 2.0f * perimeter + outsideArcs);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RoundedRectPiecesTest,
                         testing::Values(Shape{{100.0f, 50.0f}, 20.0f},    // a panel
                                         Shape{{540.0f, 600.0f}, 495.0f},  // a hill across the screen
                                         Shape{{160.0f, 40.0f}, 40.0f},    // a pill-shaped button
                                         Shape{{40.0f, 40.0f}, 40.0f},     // a disc
                                         Shape{{30.0f, 30.0f}, 2.0f}));    // barely rounded

TEST(RoundedRectPiecesCut, LeavesTinyRadiiWholeToTheRim) {
    const RoundedRectPieces pieces = RoundedRectPieces::Cut({30.0f, 20.0f}, 1.5f);
    EXPECT_TRUE(pieces.inside.empty());
    EXPECT_NEAR(Area(pieces.ring), 2400.0f, 1e-2f);
}

}  // namespace
}  // namespace Desktop
