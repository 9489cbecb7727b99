#include "platform/desktop/text_texture_cache.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/offscreen_gl_test.h"

namespace Desktop {
namespace {

class TextTextureCacheTest : public TestSupport::OffscreenGlTest {
  protected:
    void SetUp() override {
        OffscreenGlTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        _fonts = FontSet::Open();
        ASSERT_NE(_fonts, nullptr) << "install fonts-wqy-microhei";
    }

    std::shared_ptr<FontSet> _fonts;
};

const Engine::Color kInk = Engine::Color::White();
const Engine::Color kOtherInk = Engine::Color::FromBytes(255, 200, 0);

bool PowerOfTwo(int side) {
    return (side & (side - 1)) == 0;
}

// Where a line shows, as the interface pass names it: the first line of three elements.
const int kElements[3] = {};
const TextTextureCache::Showing kTitleLine{&kElements[0], 0};
const TextTextureCache::Showing kCaptionLine{&kElements[1], 0};
const TextTextureCache::Showing kOtherLine{&kElements[2], 0};

// A panel popping out asks for its lines at a new size every frame: the texture the line had is
// drawn scaled while the size changes, the line is made anew once the size holds, and only the
// sizes still showing stay.
TEST_F(TextTextureCacheTest, ALineChangingSizeIsDrawnScaledUntilItsSizeHolds) {
    TextTextureCache cache(_fonts);
    const auto get = [&](const TextTextureCache::Showing& showing, int size, bool bold = false,
                         const Engine::Color& ink = kInk) {
        return cache.Get(showing, "Try Again", size, size, bold, ink);
    };
    const TextTextureCache::Drawn first = get(kTitleLine, 40);
    const TextTextureCache::Drawn caption = get(kCaptionLine, 40);
    EXPECT_EQ(caption.texture, first.texture) << "the same line at the same size is one texture";
    cache.EndFrame();
    for (int size = 39; size >= 20; --size) {
        // Asked twice in a frame (a frame drawn in two regions): the same answer.
        for (int ask = 0; ask < 2; ++ask) {
            const TextTextureCache::Drawn shrinking = get(kTitleLine, size);
            EXPECT_EQ(shrinking.texture, first.texture) << size;
            EXPECT_FLOAT_EQ(shrinking.scale, static_cast<float>(size) / 40.0f) << size;
        }
        // The caption alike at its own size, another colour and another weight are other lines.
        EXPECT_EQ(get(kCaptionLine, 40).scale, 1.0f);
        EXPECT_EQ(get(kOtherLine, 30, true).scale, 1.0f);
        EXPECT_EQ(get(kOtherLine, 30, true, kOtherInk).scale, 1.0f) << "a new look is a new line";
        cache.EndFrame();
    }
    EXPECT_EQ(get(kCaptionLine, 40).texture, caption.texture);
    const TextTextureCache::Drawn settled = get(kTitleLine, 20);
    ASSERT_NE(settled.texture, nullptr);
    EXPECT_NE(settled.texture, first.texture);
    EXPECT_EQ(settled.scale, 1.0f);
    // A width that would be a power of two gets one clear column more (see below).
    const int width = _fonts->LineWidth("Try Again", 20, false);
    EXPECT_EQ(settled.texture->Width(), width + (PowerOfTwo(width) ? 1 : 0));
    cache.EndFrame();
    // Title at 20, caption at 40, the other line in two colours.
    EXPECT_EQ(cache.Lines(), 4u);
}

// A panel popping in grows its lines from nothing, easing so that each pixel size may hold a
// frame or two: each line is stretched a little at most, so it never shows blurred, and is made
// ahead of its size towards the size it rests at, so it reuses its texture over most of its frames
// and never shows shrunk past half.
TEST_F(TextTextureCacheTest, AGrowingLineIsMadeAheadOfItsSizeAndNeverBlurs) {
    constexpr int kResting = 60;
    TextTextureCache cache(_fonts);
    int frames = 0;
    for (int size = 1; size < kResting; size += 1 + size / 20) {
        for (int hold = 0; hold <= size % 3; ++hold) {
            const TextTextureCache::Drawn growing =
                cache.Get(kTitleLine, "Try Again", size, kResting, false, kInk);
            ASSERT_NE(growing.texture, nullptr);
            EXPECT_GE(growing.scale, 1.0f / TextTextureCache::kGrowthAhead) << size;
            EXPECT_LE(growing.scale, TextTextureCache::kMostStretch) << size;
            ++frames;
            cache.EndFrame();
        }
    }
    EXPECT_LE(cache.LinesMade(), 8u) << "in " << frames << " frames";
    cache.Get(kTitleLine, "Try Again", kResting, kResting, false, kInk);
    cache.EndFrame();
    const TextTextureCache::Drawn resting =
        cache.Get(kTitleLine, "Try Again", kResting, kResting, false, kInk);
    EXPECT_EQ(resting.scale, 1.0f);
    EXPECT_EQ(resting.texture, cache.Get(kCaptionLine, "Try Again", kResting, kResting, false, kInk).texture)
        << "the line at its resting size";
    EXPECT_EQ(cache.Lines(), 1u) << "the sizes it outgrew are freed";
}

// A line that comes to rest smaller than its resting size (a dialog shown scaled down) is drawn
// from its larger texture for a moment, then made crisp at the size it shows.
TEST_F(TextTextureCacheTest, ALineRestingScaledIsMadeAtItsSizeOnceItSettles) {
    TextTextureCache cache(_fonts);
    cache.Get(kTitleLine, "Try Again", 40, 40, false, kInk);
    cache.EndFrame();
    for (int frame = 0; frame < TextTextureCache::kSettleFrames; ++frame) {
        EXPECT_FLOAT_EQ(cache.Get(kTitleLine, "Try Again", 30, 40, false, kInk).scale, 0.75f) << frame;
        cache.EndFrame();
    }
    const TextTextureCache::Drawn settled = cache.Get(kTitleLine, "Try Again", 30, 40, false, kInk);
    EXPECT_EQ(settled.scale, 1.0f);
    EXPECT_EQ(settled.texture, cache.Get(kCaptionLine, "Try Again", 30, 30, false, kInk).texture);
}

// The software driver builds separate drawing code for textures whose side is a power of two, so
// no line has one, down to lines a pixel wide, where one column more is still a power of two.
TEST_F(TextTextureCacheTest, NoLineHasAPowerOfTwoSide) {
    TextTextureCache cache(_fonts);
    for (const char* text : {"Try Again", ".", "|", "第 12 关"}) {
        for (int size = 1; size <= 60; ++size) {
            // Each size its own element: none of them is a line changing size.
            const TextTextureCache::Showing showing{&kElements[0], static_cast<std::size_t>(size)};
            const GlTexture* line = cache.Get(showing, text, size, size, false, kInk).texture;
            ASSERT_NE(line, nullptr) << text << " at " << size;
            EXPECT_FALSE(PowerOfTwo(line->Width()) || PowerOfTwo(line->Height()))
                << text << " at " << size << ": " << line->Width() << "x" << line->Height();
        }
    }
}

TEST_F(TextTextureCacheTest, FreesLinesUndrawnForLongerThanItKeepsThem) {
    TextTextureCache cache(_fonts);
    const GlTexture* level = cache.Get(kTitleLine, "Level 12", 40, 40, false, kInk).texture;
    cache.Get(kCaptionLine, "Coins", 40, 40, false, kInk);
    cache.EndFrame();
    for (std::uint64_t frame = 0; frame < TextTextureCache::kKeepFrames; ++frame) {
        cache.Get(kCaptionLine, "Coins", 40, 40, false, kInk);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.Get(kTitleLine, "Level 12", 40, 40, false, kInk).texture, level)
        << "kept while within its frames";
    for (std::uint64_t frame = 0; frame <= TextTextureCache::kKeepFrames + 30; ++frame) {
        cache.Get(kCaptionLine, "Coins", 40, 40, false, kInk);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.Lines(), 1u);
    EXPECT_EQ(cache.Get(kTitleLine, "", 40, 40, false, kInk).texture, nullptr);
}

}  // namespace
}  // namespace Desktop
