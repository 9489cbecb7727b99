#pragma once

#include <vector>

#include "platform/engine/sprite.h"

struct SDL_Surface;

namespace Desktop {

// The surface's pixels as 8-bit RGBA rows from the top, whatever its format. The surface is left
// as it is; an empty image comes back when SDL cannot convert it.
Engine::PixelImage ToPixelImage(SDL_Surface& surface);

// The image resampled to width x height by averaging the source area under each target pixel,
// which keeps small emoji and sprites smooth when shrunk. Works on straight or premultiplied
// pixels alike (premultiplied gives correct edges).
Engine::PixelImage ResizeImage(const Engine::PixelImage& source, int width, int height);

// The image in the middle of a clear square of `side` pixels, which must be at least its larger
// side.
Engine::PixelImage CentredInSquare(const Engine::PixelImage& image, int side);

// The smaller mipmap levels of an image, each half the size of the one before (rounded down, at
// least one pixel) down to 1 x 1. Made on the CPU because generating mipmaps in software GL
// costs a draw per level and layer, which made the first frame slow.
std::vector<Engine::PixelImage> HalvingChain(const Engine::PixelImage& base);

}  // namespace Desktop
