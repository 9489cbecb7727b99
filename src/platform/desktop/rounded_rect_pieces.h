#pragma once

#include <glm/vec2.hpp>
#include <vector>

namespace Desktop {

// A rounded rectangle cut into the part whose every pixel is fully covered, which can be filled
// with a plain colour, and the thin ring along its outline, where the coverage needs the distance
// to the rounded edge. A software driver pays that distance on every pixel it is asked for, so a
// full-screen panel costs several times a plain one unless only its rim asks for it.
//
// Coordinates are pixels from the rectangle's centre. The pieces are upright rectangles, two
// triangles each, that cover every pixel the outline touches once: neighbours share their edges
// exactly, so no pixel is drawn twice or left out. The corners' empty tips are left out.
struct RoundedRectPieces {
    // Radii below this are too small for the cut to pay: the whole rectangle is ring.
    static constexpr float kLeastRadius = 2.0f;

    // Triangles, three points each.
    std::vector<glm::vec2> inside;
    std::vector<glm::vec2> ring;

    // `half` is half the rectangle's size; `radius` is at most the smaller half.
    static RoundedRectPieces Cut(glm::vec2 half, float radius);
};

}  // namespace Desktop
