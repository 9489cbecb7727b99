/*
 * Makes sure the world has an image codec to call: until a real one is installed, a fallback logs
 * a warning and returns nothing.
 */
#include "platform/engine/image_codec.h"

#include "platform/engine/log.h"

namespace Engine {
namespace {

class MissingImageCodec final : public ImageCodec {
  public:
    std::optional<PixelImage> Decode(std::span<const std::uint8_t>) const override {
        Log::Warning("ImageCodec: no image codec is installed, a picture cannot be decoded");
        return std::nullopt;
    }
    std::optional<std::vector<std::uint8_t>> Encode(const PixelImage&, ImageFormat) const override {
        Log::Warning("ImageCodec: no image codec is installed, a picture cannot be encoded");
        return std::nullopt;
    }
};

}  // namespace

ImageCoding::ImageCoding(World&) : _codec(std::make_unique<MissingImageCodec>()) {}

void ImageCoding::SetCodec(std::unique_ptr<ImageCodec> codec) {
    // Null brings the fallback back, so Codec() can dereference without a check. The replaced
    // codec is destroyed here, which ends references taken from Codec() earlier.
    _codec = codec ? std::move(codec) : std::make_unique<MissingImageCodec>();
}

}  // namespace Engine
