/*
 * Keeps decoded pictures as layers of one mipmapped array texture, so meshes with different
 * pictures can share a draw call. A sprite's key leads to an entry with its layer and origin;
 * LayerOf answers from it until the origin is stale, and otherwise passes the decoder's result to
 * Add, which uploads it. Prefetch asks the decoder ahead of need, and AddPrefetched brings
 * finished pictures in through the same Add. Growth keeps layer numbers but replaces the texture
 * object, so Bind belongs after the lookups.
 */
#include "platform/desktop/picture_atlas.h"

#include <algorithm>
#include <utility>

namespace Desktop {
namespace {

constexpr int kInitialLayers = 32;

}  // namespace

PictureAtlas::PictureAtlas(const EmojiFace* emoji) : _decoder(emoji, kLayerSize) {
    Allocate(kInitialLayers);
}

PictureAtlas::~PictureAtlas() {
    glDeleteTextures(1, &_texture);
}

// `layers` must be at least _usedLayers, or the kept layers would not fit back in.
void PictureAtlas::Allocate(int layers) {
    // Every level of the layers in use, read back before the storage is replaced.
    std::vector<std::vector<std::uint8_t>> kept(kLevels);
    if (_usedLayers > 0) {
        glBindTexture(GL_TEXTURE_2D_ARRAY, _texture);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        for (int level = 0; level < kLevels; ++level) {
            const auto size = static_cast<std::size_t>(kLayerSize >> level);
            std::vector<std::uint8_t>& pixels = kept[static_cast<std::size_t>(level)];
            // glGetTexImage returns every layer of the level, used or not, so the room is for the
            // old _capacity, which must not change before this read.
            pixels.resize(size * size * 4 * static_cast<std::size_t>(_capacity));
            glGetTexImage(GL_TEXTURE_2D_ARRAY, level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        }
    }
    _capacity = layers;
    // Storage of a fixed size, every level at once: a driver given the levels one by one may lay
    // the array out twice, once for the first level and again for the whole chain.
    glDeleteTextures(1, &_texture);
    glGenTextures(1, &_texture);
    glBindTexture(GL_TEXTURE_2D_ARRAY, _texture);
    glTexStorage3D(GL_TEXTURE_2D_ARRAY, kLevels, GL_RGBA8, kLayerSize, kLayerSize, layers);
    if (_usedLayers > 0) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (int level = 0; level < kLevels; ++level) {
            const int size = kLayerSize >> level;
            // The readback holds the layers in order, so its beginning is the used ones, and each
            // returns to the number its entry holds.
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, 0, 0, 0, size, size, _usedLayers, GL_RGBA,
                            GL_UNSIGNED_BYTE, kept[static_cast<std::size_t>(level)].data());
        }
    }
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAX_LEVEL, kLevels - 1);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The nearest level, filtered within it: blending two levels (trilinear) costs too much in
    // software.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
}

void PictureAtlas::Upload(int layer, const std::vector<Engine::PixelImage>& levels) const {
    glBindTexture(GL_TEXTURE_2D_ARRAY, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (std::size_t level = 0; level < std::min(levels.size(), static_cast<std::size_t>(kLevels)); ++level) {
        const Engine::PixelImage& image = levels[level];
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, static_cast<GLint>(level), 0, 0, layer, image.width,
                        image.height, 1, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    }
}

// Released layers go first. Otherwise, with 32 of 32 in use, the storage doubles to 64, the call
// returns 32 and _usedLayers becomes 33.
int PictureAtlas::FreeLayer() {
    if (!_freeLayers.empty()) {
        const int layer = _freeLayers.back();
        _freeLayers.pop_back();
        return layer;
    }
    if (_usedLayers >= _capacity) {
        Allocate(_capacity * 2);
    }
    return _usedLayers++;
}

int PictureAtlas::Add(PictureDecoder::Made made) {
    const auto stale = _entries.find(made.key);
    // Released before a new layer is taken, so a replacement lands in the layer its predecessor
    // had. This happens even if the old entry was still fresh.
    if (stale != _entries.end() && stale->second.layer >= 0) {
        _freeLayers.push_back(stale->second.layer);
    }
    // A picture without levels is entered with -1, so LayerOf repeats that answer without the
    // decoder until the origin goes stale.
    int layer = -1;
    if (!made.levels.empty()) {
        // A replacement can keep its layer number, so only this count shows that the pixels
        // changed.
        ++_generation;
        layer = FreeLayer();
        Upload(layer, made.levels);
    }
    _entries.insert_or_assign(std::move(made.key), Entry{PictureOrigin::Of(made.sprite), layer});
    return layer;
}

// Null means either no entry or a stale one. The pointer leads into _entries, so read it before an
// Add can overwrite the entry.
const PictureAtlas::Entry* PictureAtlas::FreshEntry(const std::string& key) const {
    const auto found = _entries.find(key);
    return found != _entries.end() && !found->second.origin.Stale() ? &found->second : nullptr;
}

int PictureAtlas::LayerOf(const Engine::Sprite& sprite) {
    const std::string key = PictureKey(sprite);
    if (const Entry* entry = FreshEntry(key)) {
        return entry->layer;
    }
    return Add(_decoder.Take(key, sprite));
}

// A fresh entry ends it before the decoder is asked. The texture is not touched here; the upload
// waits for AddPrefetched or LayerOf.
bool PictureAtlas::Prefetch(const Engine::Sprite& sprite) {
    const std::string key = PictureKey(sprite);
    return FreshEntry(key) == nullptr && _decoder.Ask(key, sprite);
}

// `most` must not be negative, as the cast would make it a huge limit. The result also counts
// pictures that came without levels.
int PictureAtlas::AddPrefetched(int most) {
    std::vector<PictureDecoder::Made> made = _decoder.TakeMade(static_cast<std::size_t>(most));
    for (PictureDecoder::Made& picture : made) {
        Add(std::move(picture));
    }
    return static_cast<int>(made.size());
}

void PictureAtlas::Bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D_ARRAY, _texture);
}

}  // namespace Desktop
