/*
 * Turns a server's answer into log text. The cut is chosen first, on the raw bytes, and then each
 * kept byte is escaped. The limit therefore bounds the input, and escapes can make the result
 * longer.
 */
#include "platform/net/answer_quote.h"

#include <array>

namespace Net {
namespace {

bool IsContinuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

void AppendEscaped(std::string& quoted, unsigned char c) {
    switch (c) {
        case '\n':
            quoted += "\\n";
            return;
        case '\r':
            quoted += "\\r";
            return;
        case '\t':
            quoted += "\\t";
            return;
        default:
            break;
    }
    if (c < 0x20 || c == 0x7F) {
        constexpr std::array<char, 16> Hex = {'0', '1', '2', '3', '4', '5', '6', '7',
                                              '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
        quoted += "\\x";
        quoted += Hex[c >> 4];
        quoted += Hex[c & 0x0F];
        return;
    }
    quoted += static_cast<char>(c);
}

}  // namespace

std::string QuoteAnswer(std::string_view answer, std::size_t limit) {
    std::size_t kept = answer.size();
    if (kept > limit) {
        kept = limit;
        // answer[kept] is the first byte dropped, and a continuation byte there means the cut
        // splits a character. For "abcé" (5 bytes) and a limit of 4, the cut moves back to 3 and
        // gives "abc... (5 bytes)".
        while (kept > 0 && IsContinuationByte(static_cast<unsigned char>(answer[kept]))) {
            --kept;
        }
    }
    std::string quoted;
    quoted.reserve(kept + 32);
    for (const char c : answer.substr(0, kept)) {
        AppendEscaped(quoted, static_cast<unsigned char>(c));
    }
    if (kept < answer.size()) {
        quoted += "... (" + std::to_string(answer.size()) + " bytes)";
    }
    return quoted;
}

}  // namespace Net
