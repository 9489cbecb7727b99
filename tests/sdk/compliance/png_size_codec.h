#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/engine/image_codec.h"

namespace OrventSDK::ComplianceTest {

// Reads only a PNG's header: the picture gets the file's width and height and, in its first
// pixels, a digest of the file, so a test can tell which download landed where.
class PngSizeCodec final : public Engine::ImageCodec {
  public:
    std::optional<Engine::PixelImage> Decode(std::span<const std::uint8_t> bytes) const override {
        static constexpr std::array<std::uint8_t, 8> Signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        if (bytes.size() < 24 || !std::equal(Signature.begin(), Signature.end(), bytes.begin())) {
            return std::nullopt;
        }
        const auto be32 = [&bytes](std::size_t at) {
            return static_cast<int>((bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) |
                                    bytes[at + 3]);
        };
        Engine::PixelImage image{be32(16), be32(20), {}};
        image.rgba.assign(static_cast<std::size_t>(image.width * image.height * 4), 0);
        std::uint32_t digest = 2166136261u;
        for (const std::uint8_t byte : bytes) {
            digest = (digest ^ byte) * 16777619u;
        }
        for (std::size_t i = 0; i < 4; ++i) {
            image.rgba[i] = static_cast<std::uint8_t>(digest >> (8 * i));
        }
        return image;
    }
    std::optional<std::vector<std::uint8_t>> Encode(const Engine::PixelImage&,
                                                    Engine::ImageFormat) const override {
        return std::nullopt;
    }
};

}  // namespace OrventSDK::ComplianceTest
