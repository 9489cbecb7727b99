#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/desktop/picture_decoder.h"
#include "platform/desktop/picture_loader.h"
#include "platform/engine/sprite.h"

namespace Desktop {

class EmojiFace;

// The pictures of mesh materials as layers of one texture array, so every tile, whatever its
// kind, is drawn in the same instanced call. Each picture is fitted into a square layer keeping
// its proportions. The array doubles its layers when full, carrying its pixels over from the old
// array rather than keeping a second copy of every layer in memory. Pictures wanted soon are made
// in the background and put in later, one upload each.
class PictureAtlas final {
  public:
    static constexpr int kLayerSize = 128;
    // Mipmap levels, 128 down to 1 pixels.
    static constexpr int kLevels = 8;

    explicit PictureAtlas(const EmojiFace* emoji);
    ~PictureAtlas();
    PictureAtlas(const PictureAtlas&) = delete;
    PictureAtlas& operator=(const PictureAtlas&) = delete;

    // The layer showing the sprite, or -1 when it has nothing to show.
    int LayerOf(const Engine::Sprite& sprite);
    // Has the sprite's layer made in the background, for a picture wanted soon; false when it is
    // in the atlas already or being made.
    bool Prefetch(const Engine::Sprite& sprite);
    // Puts at most `most` of the layers made in the background into the atlas; how many it put.
    int AddPrefetched(int most);
    void Bind(int unit) const;
    // Changes whenever a layer's pixels are written, so images drawn from the atlas earlier know
    // they may be out of date.
    int Generation() const { return _generation; }

  private:
    struct Entry {
        PictureOrigin origin;
        int layer = -1;
    };

    const Entry* FreshEntry(const std::string& key) const;
    int Add(PictureDecoder::Made made);
    int FreeLayer();
    void Allocate(int layers);
    void Upload(int layer, const std::vector<Engine::PixelImage>& levels) const;

    GLuint _texture = 0;
    int _capacity = 0;
    std::map<std::string, Entry> _entries;
    // Layers handed out so far; those of stale entries are reused.
    int _usedLayers = 0;
    std::vector<int> _freeLayers;
    int _generation = 0;
    // Last, so its thread stops before the atlas goes.
    PictureDecoder _decoder;
};

}  // namespace Desktop
