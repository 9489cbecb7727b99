#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace Engine {

// Decoded pixels, 8-bit RGBA rows from the top, straight (not premultiplied) alpha.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// A picture an image or a material can show. Where its pixels come from is one of: a picture file
// under the asset folder, an emoji drawn by the runtime's colour-emoji font, or pixels already in
// memory (downloads, generated art). The renderer turns it into a texture once and caches it.
struct Sprite {
    enum class Source { File, Emoji, Pixels };

    std::string name;
    Source source = Source::File;
    std::string location;                      // the file path for File, the UTF-8 emoji text for Emoji
    std::shared_ptr<const PixelImage> pixels;  // for Pixels
    Vector2 size{128.0f, 128.0f};              // nominal size in pixels

    static std::shared_ptr<const Sprite> FromEmoji(std::string name, std::string emoji);
    static std::shared_ptr<const Sprite> FromFile(std::string name, std::string path);
    static std::shared_ptr<const Sprite> FromPixels(std::string name,
                                                    std::shared_ptr<const PixelImage> image);
};

using SpriteRef = std::shared_ptr<const Sprite>;

// Sound samples: interleaved signed 16-bit PCM. Clips are built in memory (the game synthesises its
// sounds) or named by a file path the audio backend opens itself.
struct AudioClip {
    std::string name;
    int sampleRate = 48000;
    int channels = 1;
    std::vector<std::int16_t> samples;
    std::string filePath;

    float LengthSeconds() const {
        return samples.empty()
                   ? 0.0f
                   : static_cast<float>(samples.size()) / static_cast<float>(sampleRate * channels);
    }
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace Engine
