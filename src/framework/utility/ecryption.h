#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace OrventFramework::Utility {

// Digests, Base64 and text packing. Text is UTF-8; hex is lowercase without separators. Readers of
// packed text answer the empty string for anything they cannot unpack, since what they read comes
// from servers and storage.
class Ecryption final {
  public:
    static std::string MD5HashString(std::string_view str);
    static std::string MD5HashBytes(std::span<const std::uint8_t> bytes);
    // The empty string for a missing file; a file that cannot be read is also reported on the game channel.
    static std::string MD5HashFile(const std::string& path);

    static std::string Base64Encrypt(std::string_view str);
    // The empty string when `str` is not Base64.
    static std::string Base64Decrypt(std::string_view str);

    // A gzip stream of the text, as bytes or as Base64.
    static std::vector<std::uint8_t> GzipEncryptByte(std::string_view text);
    static std::string GzipEncrypt(std::string_view text);
    static std::string GzipDecrypt(std::span<const std::uint8_t> gZipBuffer);
    // The text of a Base64-encoded gzip stream.
    static std::string GzipDecrypt(std::string_view text);

    // Base64 of a Brotli stream of the text, and back.
    static std::string CompressBrotliString(std::string_view text);
    static std::string DecompressBrotliString(std::string_view text);

    // HMAC-SHA256 keyed with the UTF-8 bytes of `secret`, as hex; the empty string when the digest fails.
    static std::string Sha256Hmac(std::string_view message, std::string_view secret);
};

}  // namespace OrventFramework::Utility
