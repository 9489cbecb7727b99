/*
 * Breaks a string into lines and places them in the element's rectangle. BreakLines splits at
 * newlines and, when wrapping, passes each paragraph to BreakParagraph, which fills lines greedily
 * from the units SplitUnits cuts. The preferred sizes and LayOutLines share this path and the same
 * measurer, so they agree on the breaks. Nothing is cached: each call breaks and measures the text
 * again.
 */
#include "platform/engine/ui/text.h"

#include <algorithm>

#include "platform/engine/ui/text_measurer.h"
#include "platform/engine/ui/utf8.h"

namespace Engine {
namespace {

// Room for float rounding, so a line measured exactly as wide as the rectangle stays whole.
constexpr float kWidthTolerance = 0.001f;

enum class UnitKind { Space, Wide, Word };

// The pieces a line may break between: a run of narrow characters (a word), a single wide
// character, or a single space.
struct Unit {
    UnitKind kind;
    std::string_view text;
};

// "ab cd" gives word, space, word. Wide characters and spaces each end the word before them and
// form a unit of their own. The units are views into the paragraph, which must outlive them.
std::vector<Unit> SplitUnits(std::string_view paragraph) {
    std::vector<Unit> units;
    std::size_t wordStart = std::string_view::npos;
    for (std::size_t at = 0; at < paragraph.size();) {
        const std::size_t length = Utf8::CharLength(paragraph, at);
        const char32_t c = Utf8::DecodeAt(paragraph, at);
        const bool space = c == U' ';
        const bool wide = Utf8::IsWide(c);
        if ((space || wide) && wordStart != std::string_view::npos) {
            units.push_back({UnitKind::Word, paragraph.substr(wordStart, at - wordStart)});
            wordStart = std::string_view::npos;
        }
        if (space || wide) {
            units.push_back({space ? UnitKind::Space : UnitKind::Wide, paragraph.substr(at, length)});
        } else if (wordStart == std::string_view::npos) {
            wordStart = at;
        }
        at += length;
    }
    if (wordStart != std::string_view::npos) {
        units.push_back({UnitKind::Word, paragraph.substr(wordStart)});
    }
    return units;
}

std::string TrimTrailingSpaces(std::string line) {
    // For a line of spaces only, the search returns npos and adding 1 wraps to 0, so the whole
    // line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

}  // namespace

float Text::PreferredWidth() const {
    float widest = 0.0f;
    for (const std::string& line : BreakLines(0.0f)) {
        widest = std::max(widest, Width(line));
    }
    return widest;
}

float Text::PreferredHeight() const {
    // BreakLines returns one empty line for empty text, which would otherwise count as a line's
    // height.
    if (_text.empty()) {
        return 0.0f;
    }
    const auto lines = BreakLines(GetRectTransform().Rect().width);
    return static_cast<float>(lines.size()) * Measurer().LineHeight(static_cast<float>(_fontSize));
}

std::vector<Text::Line> Text::LayOutLines() const {
    const Engine::Rect rect = GetRectTransform().Rect();
    const float lineHeight = Measurer().LineHeight(static_cast<float>(_fontSize));
    std::vector<std::string> lines = BreakLines(rect.width);
    const float total = static_cast<float>(lines.size()) * lineHeight;
    // Relies on the order of TextAlignment, three columns to a row: LowerCenter is 7, giving
    // column 1 and row 2.
    const int column = static_cast<int>(_alignment) % 3;
    const int row = static_cast<int>(_alignment) / 3;
    // The y axis points up. In a rectangle 100 high from y 0, two middle-aligned lines of 30 start
    // at 50 + 30 = 80, and their bottoms lie at 50 and 20.
    const float top = row == 0 ? rect.Max().y : row == 1 ? rect.Center().y + total * 0.5f : rect.y + total;

    std::vector<Line> laidOut;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const float width = Width(lines[i]);
        const float left = column == 0   ? rect.x
                           : column == 1 ? rect.Center().x - width * 0.5f
                                         : rect.Max().x - width;
        const float bottom = top - static_cast<float>(i + 1) * lineHeight;
        laidOut.push_back({std::move(lines[i]), {left, bottom, width, lineHeight}});
    }
    return laidOut;
}

const TextMeasurer& Text::Measurer() const {
    return GetWorld().Service<TextMeasurement>().Measurer();
}

// maxWidth 0 or less means no wrapping.
std::vector<std::string> Text::BreakLines(float maxWidth) const {
    std::vector<std::string> lines;
    std::string_view rest = _text;
    while (true) {
        const std::size_t end = rest.find('\n');
        const std::string_view paragraph = rest.substr(0, end);
        if (_wrap && maxWidth > 0.0f) {
            BreakParagraph(paragraph, maxWidth, lines);
        } else {
            // Unwrapped lines keep their trailing spaces, which count towards their width.
            lines.emplace_back(paragraph);
        }
        // Tested after adding the paragraph, so text ending in a newline yields a final empty
        // line.
        if (end == std::string_view::npos) {
            return lines;
        }
        rest.remove_prefix(end + 1);
    }
}

void Text::BreakParagraph(std::string_view paragraph, float maxWidth, std::vector<std::string>& lines) const {
    const float limit = maxWidth + kWidthTolerance;
    std::string line;
    const auto endLine = [&] {
        lines.push_back(TrimTrailingSpaces(std::move(line)));
        // A moved-from string has no guaranteed content; clearing it makes the next line start
        // empty.
        line.clear();
    };
    for (const Unit& unit : SplitUnits(paragraph)) {
        if (unit.kind == UnitKind::Space) {
            // Spaces never start a wrapped line, and they are added unmeasured because those left
            // at its end are trimmed.
            if (!line.empty()) {
                line += unit.text;
            }
            continue;
        }
        if (!line.empty() && Width(line + std::string(unit.text)) > limit) {
            endLine();
        }
        // The line is also empty here when the check above has just ended one, so an overlong word
        // starts on a fresh line.
        if (line.empty() && Width(unit.text) > limit) {
            // A word wider than a whole line breaks between its characters.
            for (std::size_t at = 0; at < unit.text.size();) {
                const std::string_view character = unit.text.substr(at, Utf8::CharLength(unit.text, at));
                // The first character is taken even if it alone is too wide, so the loop always
                // advances.
                if (!line.empty() && Width(line + std::string(character)) > limit) {
                    endLine();
                }
                line += character;
                at += character.size();
            }
            continue;
        }
        line += unit.text;
    }
    // Runs for an empty paragraph too, which keeps blank lines.
    endLine();
}

float Text::Width(std::string_view line) const {
    return Measurer().LineWidth(line, static_cast<float>(_fontSize), _bold);
}

}  // namespace Engine
