#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/desktop/emoji_face.h"
#include "platform/desktop/font_runs.h"
#include "platform/desktop/text_face_pool.h"
#include "platform/engine/math.h"
#include "platform/engine/sprite.h"

typedef struct _TTF_Font TTF_Font;

namespace Desktop {

class FontFile;

// The runtime's fonts: the text face for Chinese and Latin text at any pixel size, and the emoji
// face for the emoji inside texts. Measuring and drawing share one run layout, so a measured
// width is the width drawn.
//
// Layouts measure their lines again every frame, at more sizes than faces are kept open; widths
// and line heights are remembered, so a steady screen neither resizes faces nor loads glyphs.
class FontSet final {
  public:
    static constexpr const char* kTextPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    // Null with one log line naming the package when the text face is missing; a missing emoji
    // face only leaves emoji out of texts (its own log line).
    static std::shared_ptr<FontSet> Open();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Advance width in pixels of one line at a pixel size.
    int LineWidth(std::string_view utf8, int pixelSize, bool bold) const;
    // Distance from one line's top to the next in pixels.
    int LineHeight(int pixelSize) const;
    // One line in the colour (its alpha ignored), premultiplied RGBA, LineHeight tall.
    Engine::PixelImage RenderLine(std::string_view utf8, int pixelSize, bool bold,
                                  const Engine::Color& color) const;

    const EmojiFace* Emoji() const { return _emoji.get(); }

  private:
    FontSet(const std::shared_ptr<const FontFile>& file, TTF_Font* baseFace,
            std::unique_ptr<EmojiFace> emoji);

    TTF_Font* Face(int pixelSize, bool bold) const;
    std::vector<FontRun> Runs(std::string_view utf8) const;
    int RunWidth(const FontRun& run, int pixelSize, bool bold) const;
    Engine::PixelImage RenderRun(const FontRun& run, int pixelSize, bool bold,
                                 const Engine::Color& color) const;

    // Pixel size, boldness and text; found by a view of the text, so a lookup copies nothing.
    using WidthKey = std::tuple<int, bool, std::string>;

    TTF_Font* _baseFace;
    std::unique_ptr<EmojiFace> _emoji;
    // Closed before the font library is let go.
    std::unique_ptr<TextFacePool> _faces;
    // The text font's one opening, shared by all its faces, which it outlives.
    std::shared_ptr<const FontFile> _file;
    mutable std::map<WidthKey, int, std::less<>> _widths;
    mutable std::map<int, int> _lineHeights;
};

}  // namespace Desktop
