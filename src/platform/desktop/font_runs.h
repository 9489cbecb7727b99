#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Desktop {

// A stretch of a text line drawn with one font: the text face, or the colour-emoji face.
struct FontRun {
    bool emoji = false;
    std::string text;
    friend bool operator==(const FontRun&, const FontRun&) = default;
};

// Splits a UTF-8 line into runs per font, since neither font covers the other's characters. A
// character goes to the emoji face when the text face lacks it and it lies in the emoji blocks;
// joiners, variation selectors, skin tones, keycaps and tag characters stay with the emoji before
// them so sequences reach the emoji face whole. Invalid UTF-8 bytes become U+FFFD in a text run.
std::vector<FontRun> SplitFontRuns(std::string_view utf8, const std::function<bool(char32_t)>& textFaceHas);

// Decodes UTF-8; each invalid byte becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace Desktop
