/*
 * Cuts a UTF-8 line into stretches that a single font can draw. The line is decoded to code
 * points, each is assigned to the text or the emoji face with the help of the caller's callback,
 * and the code points are encoded again into the run they fall in. Run texts are therefore
 * well-formed UTF-8 even when the input was not. Nothing is kept between calls.
 */
#include "platform/desktop/font_runs.h"

namespace Desktop {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kZeroWidthJoiner = 0x200D;

bool InRange(char32_t c, char32_t low, char32_t high) {
    return c >= low && c <= high;
}

// Code points that only modify the emoji before them.
bool IsEmojiModifier(char32_t c) {
    return c == kZeroWidthJoiner || c == 0xFE0F || c == 0xFE0E || c == 0x20E3 ||
           InRange(c, 0x1F3FB, 0x1F3FF) || InRange(c, 0xE0020, 0xE007F);
}

// These ranges also hold arrows and signs that a text font may draw itself, so SplitFontRuns asks
// the text face as well before it picks the emoji face.
bool IsEmojiBlock(char32_t c) {
    return InRange(c, 0x1F000, 0x1FAFF) || InRange(c, 0x2600, 0x27BF) || InRange(c, 0x2B00, 0x2BFF) ||
           InRange(c, 0x2190, 0x21FF) || InRange(c, 0x2300, 0x23FF) || InRange(c, 0x25A0, 0x25FF) ||
           c == 0x00A9 || c == 0x00AE || c == 0x203C || c == 0x2049 || c == 0x2122 || c == 0x2139 ||
           c == 0x3030 || c == 0x303D || c == 0x3297 || c == 0x3299;
}

// Zero marks a byte that cannot start a sequence: a continuation byte (0x80 to 0xBF) or 0xF8 and
// above.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 0;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = SequenceLength(lead);
        // A sequence cut off by the end of the input costs one replacement per byte: a final E4 BD
        // gives two U+FFFD, as BD cannot lead either.
        if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The shift leaves the lead byte's payload bits. For E4 B8 AD the mask is 0x0F, so c goes
        // 0x4, 0x138, 0x4E2D.
        char32_t c = length == 1 ? lead : lead & (0xFF >> (length + 1));
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            valid = valid && (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        const bool overlong =
            (length == 2 && c < 0x80) || (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
        // Only the lead byte is skipped, so a good character right after a broken lead is still
        // decoded.
        if (!valid || overlong || c > 0x10FFFF || InRange(c, 0xD800, 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::vector<FontRun> SplitFontRuns(std::string_view utf8, const std::function<bool(char32_t)>& textFaceHas) {
    std::vector<FontRun> runs;
    bool joinNext = false;
    for (char32_t c : DecodeUtf8(utf8)) {
        // A modifier at the start of a line or after text does not count as a continuation. After
        // a joiner any character does, even one the text face has.
        const bool continuesEmoji = !runs.empty() && runs.back().emoji && (joinNext || IsEmojiModifier(c));
        const bool emoji = continuesEmoji || (IsEmojiBlock(c) && !textFaceHas(c));
        if (runs.empty() || runs.back().emoji != emoji) {
            runs.push_back({emoji, {}});
        }
        AppendUtf8(runs.back().text, c);
        joinNext = emoji && c == kZeroWidthJoiner;
    }
    return runs;
}

}  // namespace Desktop
