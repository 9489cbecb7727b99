#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/desktop/font_set.h"
#include "platform/engine/ui/text_measurer.h"

namespace Desktop {

// The engine's text metrics from the real fonts. Measures at the nearest whole pixel size and
// scales back to the caller's units, the way the UI pass draws. Widths are remembered: the
// interface lays its text out again every frame, and measuring a line with the fonts loads every
// glyph of it.
class FontTextMeasurer final : public Engine::TextMeasurer {
  public:
    // Past this many lines remembered, they are forgotten all at once.
    static constexpr std::size_t kMostRemembered = 4096;

    explicit FontTextMeasurer(std::shared_ptr<const FontSet> fonts) : _fonts(std::move(fonts)) {}

    float LineWidth(std::string_view utf8, float fontSize, bool bold) const override;
    float LineHeight(float fontSize) const override;

  private:
    struct Line {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        friend bool operator==(const Line&, const Line&) = default;
    };
    struct LineHash {
        std::size_t operator()(const Line& line) const {
            return std::hash<std::string>()(line.text) ^ (static_cast<std::size_t>(line.pixelSize) << 1) ^
                   static_cast<std::size_t>(line.bold);
        }
    };

    int PixelWidth(std::string_view utf8, int pixelSize, bool bold) const;

    std::shared_ptr<const FontSet> _fonts;
    mutable std::unordered_map<Line, int, LineHash> _widths;
};

}  // namespace Desktop
