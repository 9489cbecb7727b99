#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/desktop/font_file.h"
#include "platform/desktop/font_runs.h"
#include "platform/desktop/font_set.h"
#include "platform/desktop/font_text_measurer.h"
#include "platform/desktop/text_face_pool.h"

namespace Desktop {
namespace {

TEST(FontRunsTest, SplitsMixedTextPerFontKeepingEmojiSequencesWhole) {
    // A text face with every character but the emoji blocks.
    const auto textFaceHas = [](char32_t c) { return c < 0x2000; };
    const struct {
        const char* text;
        std::vector<FontRun> runs;
    } table[] = {
        {"金币 12", {{false, "金币 12"}}},
        {"a🍎b", {{false, "a"}, {true, "🍎"}, {false, "b"}}},
        // Family (ZWJ sequence), a flag-like pair, and a skin tone stay in one emoji run.
        {"👩‍👧x", {{true, "👩‍👧"}, {false, "x"}}},
        {"👍🏽!", {{true, "👍🏽"}, {false, "!"}}},
        {"⭐️", {{true, "⭐️"}}},
        // Invalid bytes become U+FFFD in the text face.
        {"a\xff", {{false, "a\xEF\xBF\xBD"}}},
        {"", {}},
    };
    for (const auto& row : table) {
        EXPECT_EQ(SplitFontRuns(row.text, textFaceHas), row.runs) << row.text;
    }
}

// The layout places text by the measured width; the drawn line must be exactly that wide, and
// a measurement in canvas units must scale with the font size.
TEST(FontSetTest, MeasuredWidthIsTheDrawnWidthAndScalesWithSize) {
    const std::shared_ptr<FontSet> fonts = FontSet::Open();
    ASSERT_TRUE(fonts) << "install fonts-wqy-microhei";
    ASSERT_TRUE(fonts->Emoji()) << "install fonts-noto-color-emoji";
    for (const char* text : {"Level 12", "第 12 关", "金币 🪙 x3"}) {
        const Engine::PixelImage line = fonts->RenderLine(text, 32, false, Engine::Color::White());
        EXPECT_EQ(line.width, fonts->LineWidth(text, 32, false)) << text;
        EXPECT_EQ(line.height, fonts->LineHeight(32)) << text;
    }
    const FontTextMeasurer measurer(fonts);
    const float small = measurer.LineWidth("第 12 关 Level", 20.0f, false);
    const float large = measurer.LineWidth("第 12 关 Level", 40.0f, false);
    EXPECT_NEAR(large / small, 2.0f, 0.08f);
    EXPECT_GT(measurer.LineWidth("Bold", 30.0f, true), measurer.LineWidth("Bold", 30.0f, false));
    EXPECT_EQ(measurer.LineWidth("", 30.0f, false), 0.0f);
}

// Layouts measure the same lines every frame at more sizes and weights than faces stay open:
// remembered or not, each answer must be the one a fresh font set gives.
TEST(FontSetTest, MeasuresAlikeWhateverWasMeasuredBefore) {
    const std::shared_ptr<FontSet> fonts = FontSet::Open();
    ASSERT_TRUE(fonts) << "install fonts-wqy-microhei";
    const struct {
        const char* text;
        int pixelSize;
        bool bold;
    } table[] = {{"Level 12", 20, false}, {"Level 12", 20, true}, {"Level 12", 44, false},
                 {"第 12 关", 31, false}, {"第 12 关", 31, true}, {"金币 🪙 x3", 57, false},
                 {"Level 1", 20, false},  {"Level 12", 90, true}};
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& row : table) {
            const std::shared_ptr<FontSet> fresh = FontSet::Open();
            EXPECT_EQ(fonts->LineWidth(row.text, row.pixelSize, row.bold),
                      fresh->LineWidth(row.text, row.pixelSize, row.bold))
                << row.text << " at " << row.pixelSize << (row.bold ? " bold" : "") << ", pass " << pass;
            EXPECT_EQ(fonts->LineHeight(row.pixelSize), fresh->LineHeight(row.pixelSize)) << row.pixelSize;
        }
    }
}

// A face taken over for another size must measure exactly as a face opened at that size would.
TEST(TextFacePoolTest, HoldsAtMostItsCapacityAndResizesTheFaceUsedLongestAgo) {
    ASSERT_EQ(TTF_Init(), 0);
    const auto width = [](TTF_Font* face) {
        int pixels = 0;
        TTF_SizeUTF8(face, "第 12 关 Level", &pixels, nullptr);
        return pixels;
    };
    TTF_Font* fresh = TTF_OpenFontIndex(FontSet::kTextPath, 40, 0);
    ASSERT_NE(fresh, nullptr) << "install fonts-wqy-microhei";
    TTF_SetFontHinting(fresh, TTF_HINTING_LIGHT_SUBPIXEL);
    const int expected = width(fresh);
    TTF_CloseFont(fresh);
    {
        const std::shared_ptr<const FontFile> file = FontFile::Open(FontSet::kTextPath);
        ASSERT_NE(file, nullptr);
        TextFacePool pool(file, 0, 2);
        TTF_Font* small = pool.Get(20, false);
        TTF_Font* medium = pool.Get(30, false);
        ASSERT_NE(small, nullptr);
        EXPECT_NE(small, medium);
        EXPECT_EQ(pool.Get(20, false), small);
        TTF_Font* large = pool.Get(40, false);
        EXPECT_EQ(large, medium) << "the 30 px face was used longest ago";
        EXPECT_EQ(pool.OpenFaces(), 2u);
        EXPECT_EQ(width(large), expected);
        EXPECT_EQ(pool.Get(20, false), small) << "the face in use stays as it was";
        EXPECT_GT(width(pool.Get(40, true)), expected) << "bold is wider";
    }
    TTF_Quit();
}

}  // namespace
}  // namespace Desktop
