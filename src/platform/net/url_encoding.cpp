/*
 * Percent-encodes text byte by byte through one helper, whose `keep` list is what sets a plain
 * value apart from a file path.
 */
#include "platform/net/url_encoding.h"

#include <cctype>

namespace Net {
namespace {

void AppendEncoded(std::string& encoded, std::string_view text, std::string_view keep) {
    constexpr std::string_view Hex = "0123456789ABCDEF";
    for (const char c : text) {
        // Unsigned, because a negative char is undefined for isalnum and would spoil the table
        // index below.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || keep.find(c) != std::string_view::npos) {
            encoded += c;
        } else {
            // A space, 0x20, becomes "%20".
            encoded += '%';
            encoded += Hex[byte >> 4];
            encoded += Hex[byte & 0x0F];
        }
    }
}

}  // namespace

std::string PercentEncode(std::string_view text) {
    std::string encoded;
    AppendEncoded(encoded, text, "-_.~");
    return encoded;
}

std::string FileUrl(const std::filesystem::path& path) {
    std::string url = "file://";
    AppendEncoded(url, path.generic_string(), "-_.~/");
    return url;
}

}  // namespace Net
