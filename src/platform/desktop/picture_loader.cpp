/*
 * Fetches a sprite's pixels from a file, the emoji font or memory, and names what it shows with a
 * string key. LoadPicture chooses the source, and its failures come back as an empty image rather
 * than an exception of its own, so callers test the size. PictureKey follows the same three
 * sources without loading anything, so a cache can look a picture up before paying for it.
 */
#include "platform/desktop/picture_loader.h"

#include <SDL_image.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/desktop/emoji_face.h"
#include "platform/desktop/gl_texture.h"
#include "platform/desktop/sdl_pixels.h"
#include "platform/engine/log.h"

namespace Desktop {
namespace {

// Four bytes a pixel, so 2x2 needs at least 16; a longer buffer passes. The sides are checked
// first and widened before multiplying, so a large picture does not overflow an int.
bool Complete(const Engine::PixelImage& image) {
    return image.width > 0 && image.height > 0 &&
           image.rgba.size() >=
               static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}

Engine::PixelImage Premultiplied(Engine::PixelImage image) {
    PremultiplyAlpha(image.rgba);
    return image;
}

Engine::PixelImage FromFile(const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr) {
        Engine::Log::Error("Desktop: cannot load the picture \"" + path + "\" (" + IMG_GetError() + ").");
        return {};
    }
    Engine::PixelImage image = ToPixelImage(*surface);
    // The surface belongs to this function and is released once converted, as nothing after this
    // reads it.
    SDL_FreeSurface(surface);
    return Premultiplied(std::move(image));
}

// The square takes the longer side, so a 136x128 cell becomes 136x136 without being scaled.
Engine::PixelImage FromEmoji(const std::string& text, const EmojiFace* emoji) {
    if (emoji == nullptr) {
        return {};
    }
    Engine::PixelImage image = emoji->Render(text);
    if (!Complete(image)) {
        Engine::Log::Error("Desktop: the emoji font cannot draw \"" + text + "\".");
        return {};
    }
    // The font's emoji cells are a little wider than tall; centred in a square with clear
    // margins, they keep their proportions in the square images and tile faces that show them.
    return CentredInSquare(image, std::max(image.width, image.height));
}

}  // namespace

Engine::PixelImage LoadPicture(const Engine::Sprite& sprite, const EmojiFace* emoji) {
    switch (sprite.source) {
        case Engine::Sprite::Source::File:
            return FromFile(sprite.location);
        case Engine::Sprite::Source::Emoji:
            return FromEmoji(sprite.location, emoji);
        case Engine::Sprite::Source::Pixels:
            if (!sprite.pixels) {
                return {};
            }
            if (!Complete(*sprite.pixels)) {
                Engine::Log::Error("Desktop: the sprite \"" + sprite.name +
                                   "\" has fewer pixels than its size.");
                return {};
            }
            // Passed by value, so a copy is premultiplied. The shared image stays as it was;
            // changing it in place would darken its translucent pixels again at each load.
            return Premultiplied(*sprite.pixels);
    }
    return {};
}

// The prefix keeps a file and an emoji with the same text apart. A pixel key is just an address,
// so a cache must also check PictureOrigin::Stale before trusting a match.
std::string PictureKey(const Engine::Sprite& sprite) {
    switch (sprite.source) {
        case Engine::Sprite::Source::File:
            return "file:" + sprite.location;
        case Engine::Sprite::Source::Emoji:
            return "emoji:" + sprite.location;
        case Engine::Sprite::Source::Pixels:
            return "pixels:" + std::to_string(reinterpret_cast<std::uintptr_t>(sprite.pixels.get()));
    }
    return {};
}

}  // namespace Desktop
