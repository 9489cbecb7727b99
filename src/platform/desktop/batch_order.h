#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/desktop/pixel_rect.h"

namespace Desktop {

// One run of triangles an interface pass wants drawn: `kind` says how (which program, picture and
// clip; equal kinds can share a draw call) and `bounds` which pixels it may touch.
struct BatchPiece {
    std::size_t kind = 0;
    PixelRect bounds;
};

// The order to draw `pieces` in so that runs of the same kind share draw calls, as indices into
// `pieces`. A software driver pays tens of microseconds for every draw call and program switch,
// and a screen of buttons alternates panel, picture and label many times over. Blending makes
// only the order of pieces that overlap matter, and that order is kept: each piece goes in the
// first layer after every overlapping earlier piece of another kind, and within a layer pieces are
// grouped by kind, earlier ones first.
std::vector<std::size_t> BatchOrder(std::span<const BatchPiece> pieces);

}  // namespace Desktop
