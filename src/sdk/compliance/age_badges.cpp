/*
 * Paints the age badges pixel by pixel into RGBA buffers and registers them as sprites. Draw lays
 * down the face and rim with a rounded-square test, then writes the age over them from a table of
 * cell figures. Register does this once for each listed age and files the one sprite under both
 * language folders, using the name AgeWidget later asks for.
 */
#include "sdk/compliance/age_badges.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "framework/localisation/language_manager.h"
#include "framework/localisation/system_language.h"
#include "platform/engine/resources.h"
#include "sdk/compliance/age_widget.h"

namespace OrventSDK {
namespace {

// One opaque colour; Fill supplies the alpha.
struct Rgb {
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
};

// Figures five cells wide and seven high, one row per string, '#' for a filled cell.
using Glyph = std::array<const char*, 7>;
// A digit's index is its value and '+' sits at 10, which DrawText relies on, so the order must not
// change.
constexpr std::array<Glyph, 11> Glyphs{{
    {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "},  // 0
    {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "},  // 1
    {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"},  // 2
    {" ### ", "#   #", "    #", "  ## ", "    #", "#   #", " ### "},  // 3
    {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "},  // 4
    {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "},  // 5
    {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "},  // 6
    {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "},  // 7
    {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "},  // 8
    {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "},  // 9
    {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "},  // +
}};
constexpr int GlyphWidth = 5;
constexpr int GlyphHeight = 7;
constexpr int Spacing = 1;
constexpr int Corner = 28;
constexpr int Rim = 7;

// The usual colours of the ratings: green for the youngest, then blue, then amber.
Rgb FaceOf(int age) {
    // The limits are exclusive: 8 gives green, 12 gives blue and 16 gives amber.
    if (age < 12) {
        return {67, 160, 71};
    }
    return age < 16 ? Rgb{30, 136, 229} : Rgb{251, 140, 0};
}

// Whether (x, y) lies inside a square of `size` inset by `inset` with corners of `radius`.
bool InsideRounded(int x, int y, int size, int inset, int radius) {
    // Clamping finds the nearest point of the inner square formed by the corner centres, and the
    // pixel counts when it is within the radius of it. For size 160, inset 0 and radius 28 the
    // centres lie at 28 and 131: (0, 80) is 28 away and inside, while (0, 0) has a squared
    // distance of 1568 against 784 and is outside. The size must leave low no greater than high,
    // as std::clamp requires.
    const int low = inset + radius;
    const int high = size - 1 - inset - radius;
    const int cx = std::clamp(x, low, high);
    const int cy = std::clamp(y, low, high);
    const int dx = x - cx;
    const int dy = y - cy;
    return x >= inset && y >= inset && x < size - inset && y < size - inset &&
           dx * dx + dy * dy <= radius * radius;
}

void Fill(Engine::PixelImage& image, int x, int y, Rgb colour) {
    // Rows follow one another with four bytes a pixel: at width 160, pixel (1, 2) starts at byte
    // 1284. Nothing checks the range, so callers must stay within the image.
    const auto at = static_cast<std::size_t>((y * image.width + x) * 4);
    image.rgba[at] = colour.r;
    image.rgba[at + 1] = colour.g;
    image.rgba[at + 2] = colour.b;
    image.rgba[at + 3] = 255;
}

void DrawText(Engine::PixelImage& image, const std::string& text, Rgb colour) {
    // The gap after the last figure is not counted, so "8+" takes 11 columns and "12+" takes 17.
    const int columns = static_cast<int>(text.size()) * (GlyphWidth + Spacing) - Spacing;
    // As large as fits in three quarters of the badge's width.
    const int scale = std::min(image.width * 3 / 4 / columns, image.height / 2 / GlyphHeight);
    // For "8+" on 160 pixels the scale is min(10, 11) = 10, giving left 25 and top 45. For "12+"
    // it is 7, giving left 20 and top 55.
    const int left = (image.width - columns * scale) / 2;
    const int top = (image.height - GlyphHeight * scale) / 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The text may hold only digits and '+'; another character would give an index outside the
        // table.
        const Glyph& glyph = Glyphs[text[i] == '+' ? 10 : static_cast<std::size_t>(text[i] - '0')];
        const int glyphLeft = left + static_cast<int>(i) * (GlyphWidth + Spacing) * scale;
        for (int row = 0; row < GlyphHeight; ++row) {
            for (int column = 0; column < GlyphWidth; ++column) {
                if (glyph[static_cast<std::size_t>(row)][column] != '#') {
                    continue;
                }
                // Each filled cell becomes a block of scale by scale pixels.
                for (int py = 0; py < scale; ++py) {
                    for (int px = 0; px < scale; ++px) {
                        Fill(image, glyphLeft + column * scale + px, top + row * scale + py, colour);
                    }
                }
            }
        }
    }
}

}  // namespace

void AgeBadges::Register(Engine::Resources& resources) {
    for (const int age : Ages) {
        const std::string name = AgeWidget::SpritePrefix + std::to_string(age);
        // The badge carries no words, so one sprite serves both languages.
        const auto sprite = Engine::Sprite::FromPixels(name, Draw(age));
        for (const auto language :
             {OrventFramework::SystemLanguage::ChineseSimplified, OrventFramework::SystemLanguage::English}) {
            resources.RegisterSprite(OrventFramework::LanguageManager::SDKSpritePath +
                                         std::string(OrventFramework::SystemLanguageName(language)) + "/" +
                                         name,
                                     sprite);
        }
    }
}

std::shared_ptr<const Engine::PixelImage> AgeBadges::Draw(int age) {
    auto image = std::make_shared<Engine::PixelImage>();
    image->width = Size;
    image->height = Size;
    // All zeros means transparent, which is how the pixels outside the rounded corners stay.
    image->rgba.assign(static_cast<std::size_t>(Size * Size * 4), 0);
    const Rgb white{255, 255, 255};
    const Rgb face = FaceOf(age);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            // The inner square is tested first because it lies within the outer one; the other way
            // round, everything would turn white. Insetting by Rim while shortening the radius by
            // Rim keeps the same corner centres, so the rim is 7 pixels wide round the curves too.
            if (InsideRounded(x, y, Size, Rim, Corner - Rim)) {
                Fill(*image, x, y, face);
            } else if (InsideRounded(x, y, Size, 0, Corner)) {
                Fill(*image, x, y, white);
            }
        }
    }
    DrawText(*image, std::to_string(age) + "+", white);
    return image;
}

}  // namespace OrventSDK
