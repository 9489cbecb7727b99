#pragma once

#include <memory>
#include <string>

#include "platform/engine/sprite.h"

namespace Desktop {

class EmojiFace;

// The sprite's pixels, premultiplied, whatever its source: a picture file, the emoji font, or
// pixels in memory. Empty, with one log line, when there is nothing to show (unreadable file, an
// emoji the font cannot draw, pixels that do not match their size); empty and silent for a
// pixel sprite without pixels, or an emoji sprite when the emoji font is missing (already logged).
Engine::PixelImage LoadPicture(const Engine::Sprite& sprite, const EmojiFace* emoji);

// What a sprite shows, as a cache key: sprites showing the same file or emoji share a key (the
// many tile materials of one kind share a picture); pixel sprites are keyed by their image.
std::string PictureKey(const Engine::Sprite& sprite);

// A cache entry's hold on what it was made from: a pixel image may go away and its address be
// reused, so such entries are stale once the image they were made from is gone.
struct PictureOrigin {
    bool fromPixels = false;
    std::weak_ptr<const Engine::PixelImage> pixels;

    static PictureOrigin Of(const Engine::Sprite& sprite) {
        return {sprite.source == Engine::Sprite::Source::Pixels, sprite.pixels};
    }
    bool Stale() const { return fromPixels && pixels.expired(); }
};

}  // namespace Desktop
