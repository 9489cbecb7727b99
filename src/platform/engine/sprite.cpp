/*
 * Fills in sprite descriptions for the three kinds of source and hands them out as shared const
 * objects, without opening a file or drawing anything.
 */
#include "platform/engine/sprite.h"

#include <utility>

namespace Engine {

std::shared_ptr<const Sprite> Sprite::FromEmoji(std::string name, std::string emoji) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->source = Source::Emoji;
    sprite->location = std::move(emoji);
    return sprite;
}

std::shared_ptr<const Sprite> Sprite::FromFile(std::string name, std::string path) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->source = Source::File;
    sprite->location = std::move(path);
    return sprite;
}

std::shared_ptr<const Sprite> Sprite::FromPixels(std::string name, std::shared_ptr<const PixelImage> image) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->source = Source::Pixels;
    // The dimensions have to be read before the pointer is moved away below. A null image leaves
    // the nominal 128 by 128.
    if (image) {
        sprite->size = Vector2(static_cast<float>(image->width), static_cast<float>(image->height));
    }
    sprite->pixels = std::move(image);
    return sprite;
}

}  // namespace Engine
