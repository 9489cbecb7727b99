#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/desktop/gl_texture.h"
#include "platform/desktop/picture_loader.h"
#include "platform/engine/sprite.h"

namespace Desktop {

class EmojiFace;

// Turns the sprites of UI images into textures once, shared by every sprite showing the same
// picture. A sprite that cannot be loaded logs once and draws as no texture from then on.
class TextureCache final {
  public:
    explicit TextureCache(const EmojiFace* emoji) : _emoji(emoji) {}

    // Null when the sprite has nothing to show.
    const GlTexture* Get(const Engine::Sprite& sprite);
    // Frees the textures of pixel images nobody holds any more.
    void CollectUnused();

  private:
    struct Entry {
        PictureOrigin origin;
        std::unique_ptr<GlTexture> texture;
    };

    const EmojiFace* _emoji;
    std::map<std::string, Entry> _entries;
};

}  // namespace Desktop
