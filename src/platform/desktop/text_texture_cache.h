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
// A line growing or shrinking on screen is made anew at every size it passes through (a panel
// popping in makes hundreds), so making a line at a new size frees it at the sizes that did not
// show in this frame: only the sizes still showing are kept.
class TextTextureCache final {
  public:
    // Frames a line may go undrawn before its texture is freed.
    static constexpr std::uint64_t kKeepFrames = 120;

    explicit TextTextureCache(std::shared_ptr<const FontSet> fonts) : _fonts(std::move(fonts)) {}

    // Null for an empty line or when no text font is available.
    const GlTexture* Get(const std::string& text, int pixelSize, bool bold, const Engine::Color& color);
    // Call once a frame, after drawing.
    void EndFrame();
    std::size_t Lines() const { return _entries.size(); }

  private:
    struct Key {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        std::uint32_t rgb = 0;
        auto operator<=>(const Key&) const = default;
    };
    struct Entry {
        std::unique_ptr<GlTexture> texture;
        std::uint64_t lastUsed = 0;
    };

    // Frees the line at the sizes not drawn in this frame, but for `kept`.
    void DropOtherSizes(const Key& kept);

    std::shared_ptr<const FontSet> _fonts;
    std::map<Key, Entry> _entries;
    std::uint64_t _frame = 0;
};

}  // namespace Desktop
