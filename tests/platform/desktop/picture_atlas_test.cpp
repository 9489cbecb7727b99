/*
 * Checks on a real GL context that pictures keep their layer and their pixels in the atlas's array
 * texture. Solid-colour swatches go in, either directly through LayerOf or by Prefetch followed by
 * AddPrefetched, and LayerCentres reads the texture back for comparison. One colour per picture
 * makes a lost or swapped layer visible from a single pixel.
 */
#include "platform/desktop/picture_atlas.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "support/offscreen_gl_test.h"

namespace Desktop {
namespace {

// A square picture of one opaque colour, unique to `index`.
Engine::SpriteRef Swatch(int index) {
    // With indices up to 39, red reaches 195 and green falls to 138, so neither wraps around in
    // its byte.
    const auto red = static_cast<std::uint8_t>(index * 5);
    const auto green = static_cast<std::uint8_t>(255 - index * 3);
    std::vector<std::uint8_t> rgba;
    for (int pixel = 0; pixel < 16 * 16; ++pixel) {
        rgba.insert(rgba.end(), {red, green, 40, 255});
    }
    return Engine::Sprite::FromPixels("swatch",
                                      std::make_shared<const Engine::PixelImage>(16, 16, std::move(rgba)));
}

// The centre pixel of every layer at a mipmap level, as RGBA bytes.
std::vector<std::uint32_t> LayerCentres(const PictureAtlas& atlas, int level) {
    // The GL queries below read the array texture bound at that moment, so the atlas must be bound
    // first.
    atlas.Bind(0);
    GLint size = 0;
    GLint layers = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D_ARRAY, level, GL_TEXTURE_WIDTH, &size);
    glGetTexLevelParameteriv(GL_TEXTURE_2D_ARRAY, level, GL_TEXTURE_DEPTH, &layers);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size * size * layers));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D_ARRAY, level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    std::vector<std::uint32_t> centres;
    for (int layer = 0; layer < layers; ++layer) {
        const int centre = size / 2;
        // Layers lie one after another, row by row: with size 4, layer 1 has its centre at (1 * 4
        // + 2) * 4 + 2 = 26.
        centres.push_back(pixels[static_cast<std::size_t>((layer * size + centre) * size + centre)]);
    }
    return centres;
}

using PictureAtlasTest = TestSupport::OffscreenGlTest;

TEST_F(PictureAtlasTest, GrowingKeepsEveryLayerAtEveryMipmapLevel) {
    PictureAtlas atlas(nullptr);
    std::vector<Engine::SpriteRef> sprites;
    for (int index = 0; index < 40; ++index) {
        sprites.push_back(Swatch(index));
        ASSERT_EQ(atlas.LayerOf(*sprites.back()), index);
    }
    // The depth counts allocated layers, not used ones: 40 pictures sit in 64.
    ASSERT_EQ(LayerCentres(atlas, 0).size(), 64u);
    // Averaging one colour gives that colour again, so the same expected pixel holds at every
    // level.
    for (int level : {0, 3, 7}) {
        const std::vector<std::uint32_t> centres = LayerCentres(atlas, level);
        for (int index = 0; index < 40; ++index) {
            std::uint32_t expected = 0;
            const Engine::PixelImage& swatch = *sprites[static_cast<std::size_t>(index)]->pixels;
            // Copying the bytes keeps their memory order, as the GL_UNSIGNED_BYTE readback does,
            // so the comparison doesn't depend on endianness.
            std::memcpy(&expected, swatch.rgba.data(), sizeof(expected));
            EXPECT_EQ(centres[static_cast<std::size_t>(index)], expected)
                << "layer " << index << " level " << level;
        }
    }
}

TEST_F(PictureAtlasTest, APrefetchedPictureIsMadeAndUploadedOnce) {
    PictureAtlas atlas(nullptr);
    const Engine::SpriteRef sprite = Swatch(7);
    EXPECT_TRUE(atlas.Prefetch(*sprite));
    EXPECT_FALSE(atlas.Prefetch(*sprite)) << "being made";
    // Zero means that nothing was ready to add yet, so this polls until the picture goes in.
    while (atlas.AddPrefetched(2) == 0) {
        std::this_thread::yield();
    }
    const int generation = atlas.Generation();
    EXPECT_EQ(atlas.LayerOf(*sprite), 0);
    EXPECT_EQ(atlas.Generation(), generation) << "drawing it uploads nothing more";
    EXPECT_FALSE(atlas.Prefetch(*sprite)) << "in the atlas";
    std::uint32_t expected = 0;
    std::memcpy(&expected, sprite->pixels->rgba.data(), sizeof(expected));
    EXPECT_EQ(LayerCentres(atlas, 0).front(), expected);
}

}  // namespace
}  // namespace Desktop
