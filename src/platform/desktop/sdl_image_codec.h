#pragma once

#include "platform/engine/image_codec.h"

namespace Desktop {

// PNG and JPEG through SDL_image. Needs no window: headless runs and tools install it too.
class SdlImageCodec final : public Engine::ImageCodec {
  public:
    std::optional<Engine::PixelImage> Decode(std::span<const std::uint8_t> bytes) const override;
    std::optional<std::vector<std::uint8_t>> Encode(const Engine::PixelImage& image,
                                                    Engine::ImageFormat format) const override;
};

}  // namespace Desktop
