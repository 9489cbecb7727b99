#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/engine/sprite.h"
#include "platform/engine/world.h"

namespace Engine {

enum class ImageFormat { Png, Jpeg };

// Turns encoded picture files into pixels and back. The desktop runtime supplies the real one;
// without it every call fails, so headless code paths stay defined.
class ImageCodec {
  public:
    virtual ~ImageCodec() = default;
    // PNG or JPEG bytes, told apart by their content; nothing when they do not decode.
    virtual std::optional<PixelImage> Decode(std::span<const std::uint8_t> bytes) const = 0;
    virtual std::optional<std::vector<std::uint8_t>> Encode(const PixelImage& image,
                                                            ImageFormat format) const = 0;
};

// The world's image codec (world.Service<ImageCoding>()).
class ImageCoding final : public WorldService {
  public:
    explicit ImageCoding(World& world);

    const ImageCodec& Codec() const { return *_codec; }
    void SetCodec(std::unique_ptr<ImageCodec> codec);

  private:
    std::unique_ptr<ImageCodec> _codec;
};

}  // namespace Engine
