/*
 * Checks how a picture becomes a square layer with its chain of halved levels, and how a decoder
 * hands out layers made ahead of need. LayerLevels makes the levels directly and serves as the
 * reference for what the decoder returns. A layer is requested with Ask under a key, then
 * collected either by that key with Take or in order of asking with TakeMade. The tests hold
 * whatever the background work's progress, since they compare results and not timing.
 */
#include "platform/desktop/picture_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Desktop {
namespace {

constexpr int kLayerSize = 32;

// A picture of one opaque colour, unique to `index`.
Engine::Sprite Swatch(int index, int width = 16, int height = 16) {
    std::vector<std::uint8_t> rgba;
    for (int pixel = 0; pixel < width * height; ++pixel) {
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(index * 9), 200, 40, 255});
    }
    // The sprite is copied out before the temporary reference goes away, so a test can change its
    // own copy.
    return *Engine::Sprite::FromPixels(
        "swatch " + std::to_string(index),
        std::make_shared<const Engine::PixelImage>(width, height, std::move(rgba)));
}

std::string KeyOf(int index) {
    return "swatch:" + std::to_string(index);
}

void ExpectSameLevels(const std::vector<Engine::PixelImage>& actual,
                      const std::vector<Engine::PixelImage>& expected) {
    // A failed ASSERT leaves this helper at once, which keeps the loop from reading past the end
    // of the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t level = 0; level < actual.size(); ++level) {
        EXPECT_EQ(actual[level].width, expected[level].width) << "level " << level;
        EXPECT_EQ(actual[level].height, expected[level].height) << "level " << level;
        EXPECT_EQ(actual[level].rgba, expected[level].rgba) << "level " << level;
    }
}

TEST(PictureDecoderTest, AWidePictureIsCentredWithClearMarginsAndHalvedDownToOnePixel) {
    // The 16 x 8 picture doubles to 32 x 16, leaving (32 - 16) / 2 = 8 clear rows above and below
    // it.
    const std::vector<Engine::PixelImage> levels = LayerLevels(Swatch(1, 16, 8), nullptr, kLayerSize);
    ASSERT_EQ(levels.size(), 6u);  // 32, 16, 8, 4, 2 and 1 pixels
    for (std::size_t level = 0; level < levels.size(); ++level) {
        EXPECT_EQ(levels[level].width, kLayerSize >> level);
        EXPECT_EQ(levels[level].height, kLayerSize >> level);
    }
    const Engine::PixelImage& base = levels.front();
    const auto alphaAt = [&](int x, int y) {
        // Four bytes a pixel with alpha last: (16, 2) is at (2 * 32 + 16) * 4 + 3 = 323.
        return base.rgba[static_cast<std::size_t>((y * kLayerSize + x) * 4 + 3)];
    };
    EXPECT_EQ(alphaAt(16, 2), 0);     // the margin above
    EXPECT_EQ(alphaAt(16, 16), 255);  // the picture, 16 rows tall in the middle
    EXPECT_EQ(alphaAt(16, 29), 0);    // the margin below
}

TEST(PictureDecoderTest, APictureWithNothingToShowHasNoLevels) {
    Engine::Sprite torn = Swatch(2);
    // Eight bytes are two pixels, where 16 x 16 needs 1024 bytes.
    torn.pixels = std::make_shared<const Engine::PixelImage>(16, 16, std::vector<std::uint8_t>(8, 255));
    EXPECT_TRUE(LayerLevels(torn, nullptr, kLayerSize).empty());
    PictureDecoder decoder(nullptr, kLayerSize);
    // This key was never asked for, so Take has to answer by itself, and with an empty result
    // instead of waiting for a layer.
    EXPECT_TRUE(decoder.Take("short", torn).levels.empty());
}

TEST(PictureDecoderTest, ALayerTakenWhileQueuedMadeOrDoneIsTheOneMadeOnTheSpot) {
    PictureDecoder decoder(nullptr, kLayerSize);
    std::vector<Engine::Sprite> sprites;
    for (int index = 0; index < 6; ++index) {
        sprites.push_back(Swatch(index));
        // Ask returns true when it accepts a key and false while that key is still waiting to be
        // taken.
        ASSERT_TRUE(decoder.Ask(KeyOf(index), sprites.back()));
    }
    EXPECT_FALSE(decoder.Ask(KeyOf(0), sprites[0])) << "asked for already";
    // Backwards: the last are still queued, the first made or being made.
    for (int index = 5; index >= 0; --index) {
        const PictureDecoder::Made made =
            decoder.Take(KeyOf(index), sprites[static_cast<std::size_t>(index)]);
        EXPECT_EQ(made.key, KeyOf(index));
        ExpectSameLevels(made.levels,
                         LayerLevels(sprites[static_cast<std::size_t>(index)], nullptr, kLayerSize));
    }
    // Every layer went out through Take, so none may be handed out a second time here.
    EXPECT_TRUE(decoder.TakeMade(10).empty());
    EXPECT_TRUE(decoder.Ask(KeyOf(0), sprites[0])) << "taken, so it may be asked for again";
}

TEST(PictureDecoderTest, LayersMadeInTheBackgroundComeOldestFirst) {
    PictureDecoder decoder(nullptr, kLayerSize);
    std::vector<Engine::Sprite> sprites;
    for (int index = 0; index < 5; ++index) {
        sprites.push_back(Swatch(index));
        decoder.Ask(KeyOf(index), sprites.back());
    }
    // More than the worker makes ahead of their takers: it goes on as they are taken.
    std::vector<PictureDecoder::Made> made;
    while (made.size() < sprites.size()) {
        // TakeMade gives at most one layer here and an empty list when none is ready, so the outer
        // loop polls until all five have come.
        for (PictureDecoder::Made& layer : decoder.TakeMade(1)) {
            made.push_back(std::move(layer));
        }
        std::this_thread::yield();
    }
    for (std::size_t index = 0; index < made.size(); ++index) {
        // Keys 0 to 4 must come back in the order of the Ask calls.
        EXPECT_EQ(made[index].key, KeyOf(static_cast<int>(index)));
        ExpectSameLevels(made[index].levels, LayerLevels(sprites[index], nullptr, kLayerSize));
    }
}

}  // namespace
}  // namespace Desktop
