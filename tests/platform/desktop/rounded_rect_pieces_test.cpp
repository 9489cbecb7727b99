#include "platform/desktop/rounded_rect_pieces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <vector>

namespace Desktop {
namespace {

struct Box {
    glm::vec2 low;
    glm::vec2 high;
};

// The pieces as upright rectangles; fails the test for any pair of triangles that is not one.
std::vector<Box> Boxes(const std::vector<glm::vec2>& triangles) {
    std::vector<Box> boxes;
    EXPECT_EQ(triangles.size() % 6, 0u);
    for (std::size_t at = 0; at + 5 < triangles.size(); at += 6) {
        Box box{triangles[at], triangles[at]};
        for (std::size_t corner = at; corner < at + 6; ++corner) {
            box.low = glm::min(box.low, triangles[corner]);
            box.high = glm::max(box.high, triangles[corner]);
        }
        for (std::size_t corner = at; corner < at + 6; ++corner) {
            const glm::vec2 point = triangles[corner];
            EXPECT_TRUE((point.x == box.low.x || point.x == box.high.x) &&
                        (point.y == box.low.y || point.y == box.high.y));
        }
        boxes.push_back(box);
    }
    return boxes;
}

int Holding(const std::vector<Box>& boxes, glm::vec2 point) {
    int count = 0;
    for (const Box& box : boxes) {
        count += point.x > box.low.x && point.x < box.high.x && point.y > box.low.y && point.y < box.high.y;
    }
    return count;
}

float Area(const std::vector<Box>& boxes) {
    float area = 0.0f;
    for (const Box& box : boxes) {
        area += (box.high.x - box.low.x) * (box.high.y - box.low.y);
    }
    return area;
}

// Signed distance to the outline of the rounded rectangle, negative inside; the shader covers a
// pixel by 0.5 minus it.
float Distance(glm::vec2 point, glm::vec2 half, float radius) {
    const glm::vec2 q = glm::abs(point) - half + radius;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

struct Shape {
    glm::vec2 half;
    float radius;
    float step;  // between the sample points, in pixels
};

class RoundedRectPiecesTest : public testing::TestWithParam<Shape> {};

// Sampled all over the rectangle: a point the outline touches at all lies in exactly one piece, a
// point of the inside is fully covered, nothing lies in two pieces, and the rim, which pays for
// the distance, is only a thin band along the outline and around large corners.
TEST_P(RoundedRectPiecesTest, CoverWhatTheOutlineTouchesOnceWithAFullyCoveredInside) {
    const Shape shape = GetParam();
    const RoundedRectPieces pieces = RoundedRectPieces::Cut(shape.half, shape.radius);
    const std::vector<Box> inside = Boxes(pieces.inside);
    const std::vector<Box> ring = Boxes(pieces.ring);
    int faults = 0;
    // An irrational start keeps the samples off the pieces' edges.
    for (float y = -shape.half.y + 0.1234567f; y < shape.half.y && faults < 5; y += shape.step) {
        for (float x = -shape.half.x + 0.0987654f; x < shape.half.x && faults < 5; x += shape.step) {
            const glm::vec2 point(x, y);
            const float distance = Distance(point, shape.half, shape.radius);
            const int inInside = Holding(inside, point);
            const int inRing = Holding(ring, point);
            const bool touched = distance < 0.5f;
            const bool sound = inInside + inRing <= 1 && (!touched || inInside + inRing == 1) &&
                               (inInside == 0 || distance <= -0.5f);
            if (!sound) {
                ++faults;
                ADD_FAILURE() << "at (" << x << ", " << y << "): distance " << distance << ", in " << inInside
                              << " inside and " << inRing << " rim pieces";
            }
        }
    }
    const float perimeter = 4.0f * (shape.half.x + shape.half.y);
    const float corners = 4.0f * shape.radius * shape.radius;
    // Small corners are rim whole; beside a large one's arc the rim is only a thin band.
    const float cornerRim =
        shape.radius <= RoundedRectPieces::kLargestWholeCorner ? corners : 0.06f * corners;
    EXPECT_LT(Area(ring), 2.0f * perimeter + cornerRim);
}

INSTANTIATE_TEST_SUITE_P(Shapes, RoundedRectPiecesTest,
                         testing::Values(Shape{{100.0f, 50.0f}, 20.0f, 0.37f},   // a panel
                                         Shape{{540.0f, 600.0f}, 495.0f, 2.3f},  // a hill across the screen
                                         Shape{{160.0f, 40.0f}, 40.0f, 0.37f},   // a pill-shaped button
                                         Shape{{40.0f, 40.0f}, 40.0f, 0.37f},    // a disc
                                         Shape{{30.0f, 30.0f}, 2.0f, 0.37f}));   // barely rounded

TEST(RoundedRectPiecesCut, LeavesTinyRadiiWholeToTheRim) {
    const RoundedRectPieces pieces = RoundedRectPieces::Cut({30.0f, 20.0f}, 1.5f);
    EXPECT_TRUE(pieces.inside.empty());
    EXPECT_NEAR(Area(Boxes(pieces.ring)), 2400.0f, 1e-2f);
}

}  // namespace
}  // namespace Desktop
