#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/desktop/font_set.h"
#include "platform/desktop/gl_texture.h"
#include "platform/engine/math.h"

namespace Desktop {

// Laid-out text lines as textures, made once and reused while they keep showing: drawing a line
// with the fonts costs far more than a frame can spare. Lines are drawn in their colour (emoji in
// their own colours), so alpha fades reuse a texture while a colour change makes a new one; lines
// not drawn for a while are freed.
//
// A line growing or shrinking on screen (a panel popping in or out) would need a new texture every
// frame, a score of lines a frame for a panel. While its size keeps changing, the texture it had
// is drawn scaled instead, and the line is made anew once its size holds for a frame. Scaled down
// a line stays sharp; scaled up it blurs, so a growing line is made anew whenever its texture
// would be stretched past kMostStretch, and then ahead of its size, towards the size it comes to
// rest at. Making a line at a new size frees it at the sizes that did not show in this frame: only
// the sizes still showing are kept.
class TextTextureCache final {
  public:
    // Frames a line may go undrawn before its texture is freed.
    static constexpr std::uint64_t kKeepFrames = 120;
    // The most a line changing size is drawn larger than its texture: a tenth more is not seen
    // blurring, while a line popping in from nothing gets a new texture every frame or two only
    // in its first, small sizes.
    static constexpr float kMostStretch = 1.1f;
    // How far ahead of its size a growing line is made, up to its resting size: drawn at half its
    // texture's size a line is still sharp, and a label popping in from nothing is made four or
    // five times instead of on most of its frames.
    static constexpr float kGrowthAhead = 2.0f;
    // Frames a line drawn from a larger texture, made at or towards its resting size, may hold its
    // size before it is made at that size: a scale easing in or out holds each pixel size for a
    // frame or two on its way, and a line that rests scaled (a dialog shown smaller) is made
    // crisp a moment later.
    static constexpr int kSettleFrames = 12;

    // Which line of which element is asked for, to tell one line changing size from two alike
    // showing at two sizes (a title and a caption).
    struct Showing {
        const void* element = nullptr;
        std::size_t line = 0;
        auto operator<=>(const Showing&) const = default;
    };
    // A line's texture and the scale to draw it at: 1 but while the line changes size.
    struct Drawn {
        const GlTexture* texture = nullptr;
        float scale = 1.0f;
    };

    explicit TextTextureCache(std::shared_ptr<const FontSet> fonts) : _fonts(std::move(fonts)) {}

    // No texture for an empty line or when no text font is available. `restingPixelSize` is the
    // size the line shows at once a change of size ends.
    Drawn Get(const Showing& showing, const std::string& text, int pixelSize, int restingPixelSize, bool bold,
              const Engine::Color& color);
    // Call once a frame, after drawing.
    void EndFrame();
    std::size_t Lines() const { return _entries.size(); }
    // How many lines were made since the cache was.
    std::size_t LinesMade() const { return _made; }

  private:
    struct Key {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        std::uint32_t rgb = 0;
        auto operator<=>(const Key&) const = default;
        // The same words in the same look, at whatever size.
        bool SameLine(const Key& other) const {
            return text == other.text && bold == other.bold && rgb == other.rgb;
        }
    };
    struct Entry {
        std::unique_ptr<GlTexture> texture;
        std::uint64_t lastUsed = 0;
    };
    // What a showing was last drawn with, at which size it asked, in which frame, and for how
    // many frames before that it asked the same size.
    struct Shown {
        Key drawn;
        int asked = 0;
        std::uint64_t frame = 0;
        int held = 0;
    };

    // Whether a showing drawn last frame, now asked for `pixelSize`, is drawn with the texture it
    // had, scaled.
    bool KeepsTexture(const Shown& shown, int pixelSize, int restingPixelSize) const;
    // The texture of `key`, made in `color` if there is none yet.
    Entry& Made(const Key& key, const Engine::Color& color);
    // Frees the line at the sizes not drawn in this frame, but for `kept`.
    void DropOtherSizes(const Key& kept);

    std::shared_ptr<const FontSet> _fonts;
    std::map<Key, Entry> _entries;
    std::map<Showing, Shown> _shown;
    std::uint64_t _frame = 0;
    std::size_t _made = 0;
};

}  // namespace Desktop
