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
// exactly, so no pixel is drawn twice or left out. Large corners are cut in strips that leave their
// empty tips out; small ones are part of the rim whole.
struct RoundedRectPieces {
    // Radii below this are too small for the cut to pay: the whole rectangle is ring.
    static constexpr float kLeastRadius = 2.0f;
    // Corners up to this radius go whole to the rim: the edge distance over their few thousand
    // pixels costs a software driver less than setting up the strips' triangles (a level grid's
    // 24 buttons came to 21,000 vertices in strips). Only larger ones, a hill across the screen,
    // are cut.
    static constexpr float kLargestWholeCorner = 128.0f;

    // Triangles, three points each.
    std::vector<glm::vec2> inside;
    std::vector<glm::vec2> ring;

    // `half` is half the rectangle's size; `radius` is at most the smaller half.
    static RoundedRectPieces Cut(glm::vec2 half, float radius);
};

}  // namespace Desktop
