#include "platform/desktop/picture_atlas.h"

#include <algorithm>
#include <cstring>

#include "platform/desktop/sdl_pixels.h"

namespace Desktop {
namespace {

constexpr int kInitialLayers = 32;

// The picture scaled to fit a square layer, centred, with clear margins.
Engine::PixelImage FitToLayer(const Engine::PixelImage& picture) {
    const int size = PictureAtlas::kLayerSize;
    const float scale =
        static_cast<float>(size) / static_cast<float>(std::max(picture.width, picture.height));
    const int width = std::max(1, static_cast<int>(static_cast<float>(picture.width) * scale));
    const int height = std::max(1, static_cast<int>(static_cast<float>(picture.height) * scale));
    const Engine::PixelImage scaled = ResizeImage(picture, width, height);
    Engine::PixelImage layer{size, size,
                             std::vector<std::uint8_t>(static_cast<std::size_t>(size * size) * 4, 0)};
    const int left = (size - width) / 2;
    const int top = (size - height) / 2;
    for (int y = 0; y < height; ++y) {
        std::memcpy(layer.rgba.data() + static_cast<std::size_t>((top + y) * size + left) * 4,
                    scaled.rgba.data() + static_cast<std::size_t>(y * width) * 4,
                    static_cast<std::size_t>(width) * 4);
    }
    return layer;
}

}  // namespace

PictureAtlas::PictureAtlas(const EmojiFace* emoji) : _emoji(emoji) {
    Allocate(kInitialLayers);
}

PictureAtlas::~PictureAtlas() {
    glDeleteTextures(1, &_texture);
}

void PictureAtlas::Allocate(int layers) {
    // Every level of the layers in use, read back before the storage is replaced.
    std::vector<std::vector<std::uint8_t>> kept(kLevels);
    if (_usedLayers > 0) {
        glBindTexture(GL_TEXTURE_2D_ARRAY, _texture);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        for (int level = 0; level < kLevels; ++level) {
            const auto size = static_cast<std::size_t>(kLayerSize >> level);
            std::vector<std::uint8_t>& pixels = kept[static_cast<std::size_t>(level)];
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

void PictureAtlas::Upload(int layer, const Engine::PixelImage& base) const {
    glBindTexture(GL_TEXTURE_2D_ARRAY, _texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, kLayerSize, kLayerSize, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                    base.rgba.data());
    const std::vector<Engine::PixelImage> levels = HalvingChain(base);
    for (int level = 1; level < kLevels; ++level) {
        const Engine::PixelImage& image = levels[static_cast<std::size_t>(level - 1)];
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, level, 0, 0, layer, image.width, image.height, 1, GL_RGBA,
                        GL_UNSIGNED_BYTE, image.rgba.data());
    }
}

int PictureAtlas::Add(const Engine::PixelImage& picture) {
    ++_generation;
    int layer = 0;
    if (!_freeLayers.empty()) {
        layer = _freeLayers.back();
        _freeLayers.pop_back();
    } else {
        layer = _usedLayers;
        if (layer >= _capacity) {
            Allocate(_capacity * 2);
        }
        ++_usedLayers;
    }
    Upload(layer, FitToLayer(picture));
    return layer;
}

int PictureAtlas::LayerOf(const Engine::Sprite& sprite) {
    const std::string key = PictureKey(sprite);
    auto found = _entries.find(key);
    if (found != _entries.end() && !found->second.origin.Stale()) {
        return found->second.layer;
    }
    if (found != _entries.end() && found->second.layer >= 0) {
        _freeLayers.push_back(found->second.layer);
    }
    const Engine::PixelImage picture = LoadPicture(sprite, _emoji);
    const int layer = picture.width > 0 ? Add(picture) : -1;
    _entries.insert_or_assign(key, Entry{PictureOrigin::Of(sprite), layer});
    return layer;
}

void PictureAtlas::Bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D_ARRAY, _texture);
}

}  // namespace Desktop
