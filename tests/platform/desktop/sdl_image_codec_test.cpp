/*
 * Runs small images through the codec in memory, encoding a generated 4x4 pattern and decoding the
 * bytes again. PNG has to return identical pixels, while JPEG, being lossy, is held only to its
 * signature and size. Input that can't be an image, or pixels that don't fill their stated size,
 * must give an empty result.
 */
#include "platform/desktop/sdl_image_codec.h"

#include <gtest/gtest.h>

namespace Desktop {
namespace {

Engine::PixelImage Checkerboard() {
    Engine::PixelImage image{4, 4, {}};
    for (int i = 0; i < 16; ++i) {
        // Adding the row number i / 4 shifts the pattern by one on each row: pixel 3 gives 3 + 0,
        // odd, so 0, and pixel 4 gives 4 + 1, also 0.
        const std::uint8_t value = (i + i / 4) % 2 == 0 ? 255 : 0;
        image.rgba.insert(image.rgba.end(), {value, 64, static_cast<std::uint8_t>(255 - value), 255});
    }
    return image;
}

TEST(SdlImageCodecTest, PngRoundTripKeepsEveryPixel) {
    const SdlImageCodec codec;
    const auto encoded = codec.Encode(Checkerboard(), Engine::ImageFormat::Png);
    ASSERT_TRUE(encoded);
    EXPECT_EQ((*encoded)[1], 'P');
    const auto decoded = codec.Decode(*encoded);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->rgba, Checkerboard().rgba);
}

TEST(SdlImageCodecTest, JpegIsWrittenAsJpegAndReadsBackAtItsSize) {
    const SdlImageCodec codec;
    const auto encoded = codec.Encode(Checkerboard(), Engine::ImageFormat::Jpeg);
    ASSERT_TRUE(encoded);
    EXPECT_EQ((*encoded)[0], 0xFF);
    EXPECT_EQ((*encoded)[1], 0xD8);
    const auto decoded = codec.Decode(*encoded);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 4);
    EXPECT_EQ(decoded->height, 4);
}

TEST(SdlImageCodecTest, GarbageAndMismatchedPixelsGiveNothing) {
    const SdlImageCodec codec;
    const std::vector<std::uint8_t> garbage{1, 2, 3, 4, 5};
    EXPECT_FALSE(codec.Decode(garbage));
    EXPECT_FALSE(codec.Decode({}));
    // A 4x4 RGBA image needs 64 bytes, and this one holds three.
    EXPECT_FALSE(codec.Encode(Engine::PixelImage{4, 4, {1, 2, 3}}, Engine::ImageFormat::Png));
}

}  // namespace
}  // namespace Desktop
