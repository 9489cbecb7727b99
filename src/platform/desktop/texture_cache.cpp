/*
 * Looks each sprite up by its picture key and loads it on a miss or a stale entry, storing a
 * failed load as a null texture.
 */
#include "platform/desktop/texture_cache.h"

namespace Desktop {

const GlTexture* TextureCache::Get(const Engine::Sprite& sprite) {
    const std::string key = PictureKey(sprite);
    auto found = _entries.find(key);
    if (found == _entries.end() || found->second.origin.Stale()) {
        const Engine::PixelImage picture = LoadPicture(sprite, _emoji);
        auto texture = picture.width > 0
                           ? std::make_unique<GlTexture>(picture.width, picture.height, picture.rgba, true)
                           : nullptr;
        // Replacing a stale entry destroys its old texture, so pointers handed out earlier for
        // this key dangle.
        found = _entries.insert_or_assign(key, Entry{PictureOrigin::Of(sprite), std::move(texture)}).first;
    }
    return found->second.texture.get();
}

void TextureCache::CollectUnused() {
    std::erase_if(_entries, [](const auto& entry) { return entry.second.origin.Stale(); });
}

}  // namespace Desktop
