/*
 * Measures and draws single lines that may mix text and emoji. Both jobs split the line with the
 * same rule and add up the same run widths, so the picture RenderLine allocates from LineWidth
 * fits the positions at which it places the runs. The const methods fill the width and height maps
 * and use the pooled faces without a lock, so one thread at a time may call them.
 */
#include "platform/desktop/font_set.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/desktop/font_file.h"
#include "platform/desktop/gl_texture.h"
#include "platform/desktop/sdl_pixels.h"
#include "platform/engine/log.h"

namespace Desktop {
namespace {

constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;
// Micro Hei; the file's second face is its monospaced cut.
constexpr int kTextFaceIndex = 0;
// Faces serve only lines measured or drawn for the first time (widths and heights are remembered),
// and each costs a third of a megabyte; a few cover what a screen adds at once.
constexpr std::size_t kPooledFaces = 4;
// Remembered widths before they are forgotten all at once; a screen measures a few hundred.
constexpr std::size_t kRememberedWidths = 4096;

// Premultiplied copy of `source` into `target` with its top-left corner at (left, top), clipped.
void Place(const Engine::PixelImage& source, Engine::PixelImage& target, int left, int top) {
    for (int y = 0; y < source.height; ++y) {
        const int ty = top + y;
        if (ty < 0 || ty >= target.height) {
            continue;
        }
        // Columns of the source that fall inside the target. With left -3, a source 10 wide and a
        // target 5 wide, columns 3 to 7 are copied.
        const int from = std::max(0, -left);
        const int to = std::min(source.width, target.width - left);
        if (to <= from) {
            continue;
        }
        // Pixels replace what was there instead of blending, so a later run overwrites an earlier
        // one where they overlap, even with transparent pixels.
        std::memcpy(target.rgba.data() + static_cast<std::size_t>(ty * target.width + left + from) * 4,
                    source.rgba.data() + static_cast<std::size_t>(y * source.width + from) * 4,
                    static_cast<std::size_t>(to - from) * 4);
    }
}

// Clamping first keeps the rounded value within a byte; 0.5 becomes 128.
Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

std::shared_ptr<FontSet> FontSet::Open() {
    if (TTF_Init() != 0) {
        Engine::Log::Error(std::string("Desktop: font rendering is unavailable (") + TTF_GetError() + ").");
        return nullptr;
    }
    std::shared_ptr<const FontFile> file = FontFile::Open(kTextPath);
    // This face stays open as long as the set does: Runs asks it which characters the text font
    // has, and Face falls back to it.
    TTF_Font* base = file ? file->OpenFace(32, kTextFaceIndex) : nullptr;
    if (base == nullptr) {
        Engine::Log::Error(std::string("Desktop: the text font ") + kTextPath +
                           " is missing; install the Debian package fonts-wqy-microhei.");
        TTF_Quit();
        return nullptr;
    }
    // The emoji face may be null here; Runs then never makes an emoji run.
    return std::shared_ptr<FontSet>(new FontSet(file, base, EmojiFace::Open()));
}

FontSet::FontSet(const std::shared_ptr<const FontFile>& file, TTF_Font* baseFace,
                 std::unique_ptr<EmojiFace> emoji)
    : _baseFace(baseFace),
      _emoji(std::move(emoji)),
      _faces(std::make_unique<TextFacePool>(file, kTextFaceIndex, kPooledFaces)),
      _file(file) {}

// Faces read through the file's stream, so they close before it is let go. The emoji face is
// destroyed after this body, which works because TTF_Init is counted and EmojiFace holds a count
// of its own.
FontSet::~FontSet() {
    _faces.reset();
    TTF_CloseFont(_baseFace);
    _file.reset();
    TTF_Quit();
}

// The pointer stays owned by the pool or the set, so callers must not close it. When the pool has
// no face to give, text comes out at the base face's size of 32.
TTF_Font* FontSet::Face(int pixelSize, bool bold) const {
    TTF_Font* face = _faces->Get(std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize), bold);
    return face != nullptr ? face : _baseFace;
}

std::vector<FontRun> FontSet::Runs(std::string_view utf8) const {
    return SplitFontRuns(utf8, [this](char32_t c) {
        // Answers true as well when the emoji face is absent or lacks the character, so an emoji
        // run starts only with something that face can draw. RunWidth and RenderRun rely on this
        // when they use _emoji unchecked.
        return _emoji == nullptr || TTF_GlyphIsProvided32(_baseFace, c) != 0 || !_emoji->Has(c);
    });
}

int FontSet::RunWidth(const FontRun& run, int pixelSize, bool bold) const {
    if (run.emoji) {
        // Scales the built-in width so that the face's height becomes the pixel size: a run 120
        // wide in a face 100 tall is 60 wide at size 50.
        return static_cast<int>(std::lround(static_cast<double>(_emoji->Width(run.text)) * pixelSize /
                                            std::max(1, _emoji->Height())));
    }
    int width = 0;
    TTF_SizeUTF8(Face(pixelSize, bold), run.text.c_str(), &width, nullptr);
    return width;
}

int FontSet::LineWidth(std::string_view utf8, int pixelSize, bool bold) const {
    if (const auto found = _widths.find(std::tuple(pixelSize, bold, utf8)); found != _widths.end()) {
        return found->second;
    }
    int width = 0;
    for (const FontRun& run : Runs(utf8)) {
        width += RunWidth(run, pixelSize, bold);
    }
    // Checked before the insertion, so the map never grows past the limit.
    if (_widths.size() >= kRememberedWidths) {
        _widths.clear();
    }
    _widths.emplace(WidthKey{pixelSize, bold, std::string(utf8)}, width);
    return width;
}

// Taken from the regular face, so bold lines are spaced like the others.
int FontSet::LineHeight(int pixelSize) const {
    const auto found = _lineHeights.find(pixelSize);
    return found != _lineHeights.end()
               ? found->second
               : _lineHeights.emplace(pixelSize, TTF_FontLineSkip(Face(pixelSize, false))).first->second;
}

Engine::PixelImage FontSet::RenderRun(const FontRun& run, int pixelSize, bool bold,
                                      const Engine::Color& color) const {
    if (run.emoji) {
        const Engine::PixelImage native = _emoji->Render(run.text);
        const int width = RunWidth(run, pixelSize, bold);
        // Keeps the picture's proportions: 120 by 100 drawn 60 wide becomes 50 tall. An empty
        // picture gives height 0 and so an empty result.
        const int height = static_cast<int>(
            std::lround(static_cast<double>(native.height) * width / std::max(1, native.width)));
        return width > 0 && height > 0 ? ResizeImage(native, width, height) : Engine::PixelImage{};
    }
    const SDL_Color ink{ToByte(color.r), ToByte(color.g), ToByte(color.b), 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(Face(pixelSize, bold), run.text.c_str(), ink);
    if (surface == nullptr) {
        return {};
    }
    Engine::PixelImage image = ToPixelImage(*surface);
    SDL_FreeSurface(surface);
    // Text comes with straight alpha, unlike the emoji bitmaps.
    PremultiplyAlpha(image.rgba);
    return image;
}

Engine::PixelImage FontSet::RenderLine(std::string_view utf8, int pixelSize, bool bold,
                                       const Engine::Color& color) const {
    const int lineHeight = LineHeight(pixelSize);
    // An empty line still gives a picture one pixel wide, fully transparent.
    const int width = std::max(1, LineWidth(utf8, pixelSize, bold));
    Engine::PixelImage line{width, lineHeight,
                            std::vector<std::uint8_t>(static_cast<std::size_t>(width * lineHeight) * 4)};
    int left = 0;
    for (const FontRun& run : Runs(utf8)) {
        const Engine::PixelImage pixels = RenderRun(run, pixelSize, bold, color);
        // Centres the run vertically. A picture 50 tall in a line of 40 starts at -5, and Place
        // crops five rows at the top and five at the bottom.
        Place(pixels, line, left, (lineHeight - pixels.height) / 2);
        // Advances by the measured width, not the picture's, so the total matches LineWidth even
        // when a run could not be drawn.
        left += RunWidth(run, pixelSize, bold);
    }
    return line;
}

}  // namespace Desktop
