#pragma once

#include <string>

#include "platform/engine/image_codec.h"

namespace TestSupport {

// Pictures as text, so tests can see what was decoded and in which format a file was written:
// "IMG", "PNG" and "JPG" decode to a 1 x 1 image; encoding writes "PNG" or "JPG".
class TextImageCodec final : public Engine::ImageCodec {
  public:
    std::optional<Engine::PixelImage> Decode(std::span<const std::uint8_t> bytes) const override {
        const std::string text(bytes.begin(), bytes.end());
        if (text != "IMG" && text != "PNG" && text != "JPG") {
            return std::nullopt;
        }
        return Engine::PixelImage{1, 1, {1, 2, 3, 4}};
    }
    std::optional<std::vector<std::uint8_t>> Encode(const Engine::PixelImage&,
                                                    Engine::ImageFormat format) const override {
        const std::string text = format == Engine::ImageFormat::Jpeg ? "JPG" : "PNG";
        return std::vector<std::uint8_t>(text.begin(), text.end());
    }
};

}  // namespace TestSupport
