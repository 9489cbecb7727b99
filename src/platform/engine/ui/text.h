#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/graphic.h"

namespace Engine {

class TextMeasurer;

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A UTF-8 text drawn in its element's rectangle. "\n" breaks lines; with wrapping on (the default)
// lines also break where they would overflow the rectangle's width: between words, or anywhere
// beside a wide (CJK) character, or inside a word too long for a line of its own. Metrics come
// from the world's TextMeasurement, so preferred sizes match what the runtime draws.
class Text final : public Graphic {
  public:
    // One laid-out line: its characters and its box in the element's local space.
    struct Line {
        std::string text;
        Engine::Rect rect;
    };

    const std::string& GetText() const { return _text; }
    void SetText(std::string utf8) { _text = std::move(utf8); }
    // In canvas units.
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
    bool Bold() const { return _bold; }
    void SetBold(bool bold) { _bold = bold; }
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }

    // The width the text needs without wrapping: its widest line.
    float PreferredWidth() const;
    // The height of the lines as they break at the current width.
    float PreferredHeight() const;
    // The lines as drawn, aligned in the rectangle. Lines may overflow it; they are not cut.
    std::vector<Line> LayOutLines() const;

  private:
    const TextMeasurer& Measurer() const;
    std::vector<std::string> BreakLines(float maxWidth) const;
    void BreakParagraph(std::string_view paragraph, float maxWidth, std::vector<std::string>& lines) const;
    float Width(std::string_view line) const;

    std::string _text;
    int _fontSize = 28;
    TextAlignment _alignment = TextAlignment::UpperLeft;
    bool _bold = false;
    bool _wrap = true;
};

}  // namespace Engine
