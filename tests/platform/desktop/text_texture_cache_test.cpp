#include "platform/desktop/text_texture_cache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/desktop/gl_window.h"

namespace Desktop {
namespace {

class TextTextureCacheTest : public testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        _window = GlWindow::Open({64, 64, false, "text cache test"});
        // A failure here means no OpenGL 3.3 context: that must fail CI, not pass it blank.
        ASSERT_NE(_window, nullptr);
        _fonts = FontSet::Open();
        ASSERT_NE(_fonts, nullptr) << "install fonts-wqy-microhei";
    }

    std::unique_ptr<GlWindow> _window;
    std::shared_ptr<FontSet> _fonts;
};

const Engine::Color kInk = Engine::Color::White();
const Engine::Color kOtherInk = Engine::Color::FromBytes(255, 200, 0);

bool PowerOfTwo(int side) {
    return (side & (side - 1)) == 0;
}

// A panel popping in asks for its lines at a new size every frame; only the sizes showing stay.
TEST_F(TextTextureCacheTest, AGrowingLineKeepsOnlyTheSizesStillShowing) {
    TextTextureCache cache(_fonts);
    const GlTexture* other = cache.Get("Try Again", 30, false, kOtherInk);
    const GlTexture* bold = cache.Get("Try Again", 30, true, kInk);
    // The same line at a size that keeps showing alongside (a caption elsewhere) is kept.
    const GlTexture* caption = cache.Get("Try Again", 20, false, kInk);
    for (int size = 2; size <= 60; ++size) {
        EXPECT_EQ(cache.Get("Try Again", 20, false, kInk), caption);
        const GlTexture* line = cache.Get("Try Again", size, false, kInk);
        ASSERT_NE(line, nullptr);
        // A width that would be a power of two gets one clear column more (see below).
        const int width = _fonts->LineWidth("Try Again", size, false);
        EXPECT_EQ(line->Width(), width + (PowerOfTwo(width) ? 1 : 0)) << size;
        // Other colours and weights of the line are other lines.
        EXPECT_EQ(cache.Get("Try Again", 30, false, kOtherInk), other);
        EXPECT_EQ(cache.Get("Try Again", 30, true, kInk), bold);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.Lines(), 4u);
}

// The software driver builds separate drawing code for textures whose side is a power of two, so
// no line has one, down to lines a pixel wide, where one column more is still a power of two.
TEST_F(TextTextureCacheTest, NoLineHasAPowerOfTwoSide) {
    TextTextureCache cache(_fonts);
    for (const char* text : {"Try Again", ".", "|", "第 12 关"}) {
        for (int size = 1; size <= 60; ++size) {
            const GlTexture* line = cache.Get(text, size, false, kInk);
            ASSERT_NE(line, nullptr) << text << " at " << size;
            EXPECT_FALSE(PowerOfTwo(line->Width()) || PowerOfTwo(line->Height()))
                << text << " at " << size << ": " << line->Width() << "x" << line->Height();
        }
    }
}

TEST_F(TextTextureCacheTest, FreesLinesUndrawnForLongerThanItKeepsThem) {
    TextTextureCache cache(_fonts);
    const GlTexture* level = cache.Get("Level 12", 40, false, kInk);
    cache.Get("Coins", 40, false, kInk);
    cache.EndFrame();
    for (std::uint64_t frame = 0; frame < TextTextureCache::kKeepFrames; ++frame) {
        cache.Get("Coins", 40, false, kInk);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.Get("Level 12", 40, false, kInk), level) << "kept while within its frames";
    for (std::uint64_t frame = 0; frame <= TextTextureCache::kKeepFrames + 30; ++frame) {
        cache.Get("Coins", 40, false, kInk);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.Lines(), 1u);
    EXPECT_EQ(cache.Get("", 40, false, kInk), nullptr);
}

}  // namespace
}  // namespace Desktop
