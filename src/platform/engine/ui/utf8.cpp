/*
 * Reads and cleans UTF-8 text one code point at a time. Everything that steps through text relies
 * on Decode, which gives a code point and the bytes it used, so measuring, counting and cutting
 * agree on where characters start. Malformed input yields the replacement character and uses one
 * byte, which keeps every loop moving. Offsets passed in must be below the text's size.
 */
#include "platform/engine/ui/utf8.h"

namespace Engine::Utf8 {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0u) == 0x80u;
}

// The defaults are the failure result, returned as {} wherever decoding gives up.
struct Decoded {
    char32_t codePoint = kReplacement;
    std::size_t length = 1;
};

// Rejects overlong forms, surrogates and values past U+10FFFF, as they are not text.
Decoded Decode(std::string_view text, std::size_t offset) {
    const auto lead = static_cast<unsigned char>(text[offset]);
    if (lead < 0x80u) {
        return {lead, 1};
    }
    struct LeadForm {
        unsigned mask;
        unsigned bits;
        std::size_t length;
        char32_t minimum;
    };
    // Each row holds the prefix mask, the expected prefix, the sequence length and the smallest
    // value that needs that length. The prefixes exclude each other, so at most one row matches; a
    // stray continuation byte or a lead from 0xF8 up matches none.
    static constexpr LeadForm kForms[] = {
        {0xE0u, 0xC0u, 2, 0x80}, {0xF0u, 0xE0u, 3, 0x800}, {0xF8u, 0xF0u, 4, 0x10000}};
    const LeadForm* form = nullptr;
    for (const LeadForm& candidate : kForms) {
        if ((lead & candidate.mask) == candidate.bits) {
            form = &candidate;
        }
    }
    if (form == nullptr) {
        return {};
    }
    const std::size_t length = form->length;
    // Keeps the lead's payload bits. For E4 B8 AD that is 0x4, which the loop below grows to 0x138
    // and then 0x4E2D.
    char32_t value = lead & ~form->mask & 0xFFu;
    // A sequence cut off by the end of the text fails here, before any byte past the end is read.
    // Its remaining bytes are then decoded one by one.
    if (offset + length > text.size()) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[offset + i]);
        if (!IsContinuation(byte)) {
            return {};
        }
        value = (value << 6) | (byte & 0x3Fu);
    }
    // C0 80, for example, decodes to 0, below the two-byte minimum of 0x80, and so becomes two
    // replacement characters.
    if (value < form->minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return {};
    }
    return {value, length};
}

// The reverse of Decode, whose results are its only input, so the last branch sees nothing above
// 0x10FFFF. 0xE9 becomes C3 A9.
void AppendEncoded(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

}  // namespace

std::size_t CharLength(std::string_view text, std::size_t offset) {
    return Decode(text, offset).length;
}

char32_t DecodeAt(std::string_view text, std::size_t offset) {
    return Decode(text, offset).codePoint;
}

// Counts code points, not what a reader sees as one character: a letter followed by a combining
// accent counts as two.
std::size_t CountCharacters(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < text.size(); at += CharLength(text, at)) {
        ++count;
    }
    return count;
}

// Returns 0 for empty text as well as for a single character, so a caller that needs to tell them
// apart must check for empty.
std::size_t LastCharacterStart(std::string_view text) {
    std::size_t last = 0;
    for (std::size_t at = 0; at < text.size(); at += CharLength(text, at)) {
        last = at;
    }
    return last;
}

std::string_view TakeCharacters(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t taken = 0; taken < count && at < text.size(); ++taken) {
        at += CharLength(text, at);
    }
    // A view into the caller's bytes, valid only as long as they are. A count past the end gives
    // the whole text.
    return text.substr(0, at);
}

std::string Sanitize(std::string_view text, bool dropControls) {
    std::string out;
    // Only a first guess: a malformed byte grows to the three bytes of the replacement character,
    // so the result can be longer than the input.
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Decoded decoded = Decode(text, at);
        // Line breaks and tabs are controls too, so dropControls also joins lines.
        const bool control = decoded.codePoint < 0x20 || decoded.codePoint == 0x7F;
        if (!(dropControls && control)) {
            AppendEncoded(out, decoded.codePoint);
        }
        at += decoded.length;
    }
    return out;
}

// Ranges include both ends. The replacement character lies outside them, so the estimating
// measurer gives malformed bytes the narrow advance.
bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) ||    // Hangul Jamo
           (c >= 0x2E80 && c <= 0x303E) ||    // CJK radicals, punctuation
           (c >= 0x3041 && c <= 0x33FF) ||    // kana, CJK symbols
           (c >= 0x3400 && c <= 0x4DBF) ||    // CJK extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||    // CJK unified ideographs
           (c >= 0xA000 && c <= 0xA4CF) ||    // Yi
           (c >= 0xAC00 && c <= 0xD7A3) ||    // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||    // CJK compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||    // CJK compatibility forms
           (c >= 0xFF00 && c <= 0xFF60) ||    // full-width forms
           (c >= 0xFFE0 && c <= 0xFFE6) ||    // full-width signs
           (c >= 0x2600 && c <= 0x27BF) ||    // symbols and dingbats drawn as emoji
           (c >= 0x1F300 && c <= 0x1FAFF) ||  // emoji
           (c >= 0x20000 && c <= 0x3FFFD);    // CJK extensions B and later
}

}  // namespace Engine::Utf8
