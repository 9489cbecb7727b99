#pragma once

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

}  // namespace Desktop
