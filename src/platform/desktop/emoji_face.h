#pragma once

#include <memory>
#include <mutex>
#include <string_view>

#include "platform/engine/sprite.h"

typedef struct _TTF_Font TTF_Font;

namespace Desktop {

// The colour-emoji font. It is a bitmap font with one built-in glyph size whatever point size is
// asked for, so callers scale its pictures themselves. Safe to use from several threads: the
// atlas's pictures are drawn from it in the background.
class EmojiFace final {
  public:
    static constexpr const char* kPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

    // Null with one log line naming the package when the font is missing.
    static std::unique_ptr<EmojiFace> Open();
    ~EmojiFace();
    EmojiFace(const EmojiFace&) = delete;
    EmojiFace& operator=(const EmojiFace&) = delete;

    // The run at the built-in size, premultiplied RGBA as the font's colour bitmaps come; ZWJ
    // sequences and flags are joined. Empty when nothing can be drawn.
    Engine::PixelImage Render(std::string_view utf8) const;
    // Advance width of the run at the built-in size.
    int Width(std::string_view utf8) const;
    int Height() const;
    bool Has(char32_t codePoint) const;

  private:
    explicit EmojiFace(TTF_Font* font) : _font(font) {}

    TTF_Font* _font;
    // The font keeps the glyphs it draws; one thread at a time may use it.
    mutable std::mutex _mutex;
};

}  // namespace Desktop
