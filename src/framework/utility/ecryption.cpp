/*
 * Computes digests and packs text, with private helpers working on byte views and the public
 * methods combining them. The text forms compress first and apply Base64 second, and reading
 * undoes the two in reverse order. Packers throw std::runtime_error when the library cannot start
 * or pack, while unpackers return an empty optional that the public readers turn into an empty
 * string. An empty result can therefore mean empty text as well as unreadable input. Library
 * contexts are created per call, so calls share none.
 */
#include "framework/utility/ecryption.h"

#include <brotli/decode.h>
#include <brotli/encode.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>

#include "framework/utility/debug.h"

namespace OrventFramework::Utility {
namespace {

// Unpacking fills output in blocks of this size.
constexpr std::size_t kBlockSize = 4096;
// zlib and OpenSSL's Base64 count lengths in 32-bit ints; input is fed in pieces no larger than this.
constexpr std::size_t kMaxPiece = std::size_t{1} << 20;
// Room for the output of text that the Base64 decoder held back from the previous piece (under 80
// characters).
constexpr std::size_t kDecodeSlack = 80;
// Multiple of 3, so Base64 of consecutive pieces concatenates without padding in between.
constexpr std::size_t kBase64EncodePiece = 3 * 16384;
// Archive texts are packed on every upload; mid quality costs a fraction of the top level's time.
constexpr int kBrotliQuality = 5;

std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

const unsigned char* AsBytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// OpenSSL refuses a null pointer even with a zero length, which an empty view may carry.
const unsigned char* NonNullBytes(std::string_view text) {
    return text.data() != nullptr ? AsBytes(text) : AsBytes("");
}

// Writes the high half of each byte first and always two digits, so 0x0a becomes "0a" and the
// length is exactly twice `size`.
std::string Hex(const unsigned char* digest, std::size_t size) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        hex += kDigits[digest[i] >> 4];
        hex += kDigits[digest[i] & 0x0f];
    }
    return hex;
}

struct DigestContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using DigestContext = std::unique_ptr<EVP_MD_CTX, DigestContextFree>;

// OpenSSL may be set up without MD5, as in FIPS mode, so the start is checked here. The context
// comes back initialised and frees itself, also when the throw below is taken.
DigestContext NewMd5() {
    DigestContext context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 is not available");
    }
    return context;
}

// Ends the digest, after which the context takes no more data, so call it once per context. MD5
// yields 16 bytes and thus 32 characters.
std::string FinishHex(EVP_MD_CTX& context) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_DigestFinal_ex(&context, digest, &size);
    return Hex(digest, size);
}

std::string Md5(std::string_view bytes) {
    const auto context = NewMd5();
    EVP_DigestUpdate(context.get(), bytes.data(), bytes.size());
    return FinishHex(*context);
}

std::string Base64Encode(std::string_view bytes) {
    std::string encoded;
    // Rounds up to whole groups of three bytes, each becoming four characters: 4 bytes give (4 +
    // 2) / 3 * 4 = 8.
    encoded.reserve((bytes.size() + 2) / 3 * 4);
    // The extra byte is for the terminating null that EVP_EncodeBlock writes but leaves out of its
    // returned length.
    unsigned char block[kBase64EncodePiece / 3 * 4 + 1];
    for (std::size_t offset = 0; offset < bytes.size(); offset += kBase64EncodePiece) {
        const auto piece = std::min(kBase64EncodePiece, bytes.size() - offset);
        const int length = EVP_EncodeBlock(block, AsBytes(bytes) + offset, static_cast<int>(piece));
        encoded.append(reinterpret_cast<const char*>(block), static_cast<std::size_t>(length));
    }
    return encoded;
}

// Decodes piece by piece with one context, which carries an unfinished group of four characters
// from one piece to the next. Line breaks and other white space in the text are skipped by
// OpenSSL's decoder.
std::optional<std::string> Base64Decode(std::string_view text) {
    struct EncodeContextFree {
        void operator()(EVP_ENCODE_CTX* context) const { EVP_ENCODE_CTX_free(context); }
    };
    const std::unique_ptr<EVP_ENCODE_CTX, EncodeContextFree> context(EVP_ENCODE_CTX_new());
    EVP_DecodeInit(context.get());
    std::string decoded;
    for (std::size_t offset = 0; offset < text.size(); offset += kMaxPiece) {
        const auto piece = std::min(kMaxPiece, text.size() - offset);
        const auto start = decoded.size();
        // Makes room for the largest output this piece can give, 786432 bytes plus the slack for a
        // full one. The resize after the call cuts the string back to what was really written, so
        // the next piece continues right behind it.
        decoded.resize(start + piece / 4 * 3 + kDecodeSlack);
        int length = 0;
        // Only a negative result is an error; 0 reports that the end of the data, such as padding,
        // was reached.
        if (EVP_DecodeUpdate(context.get(), reinterpret_cast<unsigned char*>(decoded.data() + start), &length,
                             AsBytes(text) + offset, static_cast<int>(piece)) < 0) {
            return std::nullopt;
        }
        decoded.resize(start + static_cast<std::size_t>(length));
    }
    const auto start = decoded.size();
    decoded.resize(start + kDecodeSlack);
    int length = 0;
    // Flushes what the decoder still holds. Left-over characters that form no whole group, as in a
    // text of five characters, make this negative and reject the entire text.
    if (EVP_DecodeFinal(context.get(), reinterpret_cast<unsigned char*>(decoded.data() + start), &length) <
        0) {
        return std::nullopt;
    }
    decoded.resize(start + static_cast<std::size_t>(length));
    return decoded;
}

// Window bits 15 plus 16 select the gzip wrapper in zlib.
constexpr int kGzipWindowBits = 15 + 16;

// The outer loop feeds input and the inner one drains output until zlib has nothing more to give
// for that piece.
std::string GzipPack(std::string_view text) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        throw std::runtime_error("zlib deflate could not start");
    }
    std::string packed;
    unsigned char block[kBlockSize];
    std::size_t offset = 0;
    int flush = Z_NO_FLUSH;
    // Testing `flush` rather than the offset makes the loop run once even for empty text, which
    // still yields a complete gzip stream.
    while (flush != Z_FINISH) {
        const auto piece = std::min(kMaxPiece, text.size() - offset);
        // zlib's input pointer is not const by default, but deflate only reads through it.
        stream.next_in = const_cast<unsigned char*>(AsBytes(text) + offset);
        stream.avail_in = static_cast<uInt>(piece);
        offset += piece;
        // Z_FINISH goes with the last piece only, since it makes zlib close the stream and write
        // the gzip trailer.
        flush = offset == text.size() ? Z_FINISH : Z_NO_FLUSH;
        // A completely filled block may mean that more output is waiting, so draining stops only
        // when room is left. Output of 10000 bytes comes out as 4096, 4096 and 1808.
        do {
            stream.next_out = block;
            stream.avail_out = kBlockSize;
            deflate(&stream, flush);
            packed.append(reinterpret_cast<const char*>(block), kBlockSize - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return packed;
}

std::optional<std::string> GzipUnpack(std::string_view packed) {
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) {
        return std::nullopt;
    }
    // Serves as a scope guard: inflateEnd runs on each return below, while the stream itself stays
    // on the stack.
    const std::unique_ptr<z_stream, int (*)(z_stream*)> end(&stream, inflateEnd);
    std::string text;
    unsigned char block[kBlockSize];
    std::size_t offset = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        // New input is supplied only once zlib has used up the last piece; until then the loop
        // just offers a fresh output block.
        if (stream.avail_in == 0) {
            if (offset == packed.size()) {
                return std::nullopt;  // the stream stops before its end
            }
            const auto piece = std::min(kMaxPiece, packed.size() - offset);
            stream.next_in = const_cast<unsigned char*>(AsBytes(packed) + offset);
            stream.avail_in = static_cast<uInt>(piece);
            offset += piece;
        }
        stream.next_out = block;
        stream.avail_out = kBlockSize;
        status = inflate(&stream, Z_NO_FLUSH);
        // Each call has input and an empty block to work with, so any other status means the data
        // cannot be unpacked, and the text gathered so far is discarded.
        if (status != Z_OK && status != Z_STREAM_END) {
            return std::nullopt;
        }
        text.append(reinterpret_cast<const char*>(block), kBlockSize - stream.avail_out);
    }
    return text;
}

std::string BrotliPack(std::string_view text) {
    // Reserves the worst-case size so that a single call suffices. The bound is 0 when the size
    // cannot be represented, which is why 0 is refused below.
    std::string packed(BrotliEncoderMaxCompressedSize(text.size()), '\0');
    // Carries the capacity into the encoder and the real packed length out of it.
    std::size_t size = packed.size();
    if (size == 0 || BrotliEncoderCompress(kBrotliQuality, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_TEXT,
                                           text.size(), AsBytes(text), &size,
                                           reinterpret_cast<std::uint8_t*>(packed.data())) == BROTLI_FALSE) {
        throw std::runtime_error("Brotli could not pack the text");
    }
    packed.resize(size);
    return packed;
}

std::optional<std::string> BrotliUnpack(std::string_view packed) {
    const std::unique_ptr<BrotliDecoderState, void (*)(BrotliDecoderState*)> decoder(
        BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), BrotliDecoderDestroyInstance);
    if (!decoder) {
        return std::nullopt;
    }
    std::string text;
    std::uint8_t block[kBlockSize];
    // The whole input is offered at once; the decoder advances the pointer and the count itself,
    // so neither is reset in the loop.
    std::size_t availableIn = packed.size();
    const std::uint8_t* nextIn = AsBytes(packed);
    while (true) {
        std::size_t availableOut = kBlockSize;
        std::uint8_t* nextOut = block;
        const auto result = BrotliDecoderDecompressStream(decoder.get(), &availableIn, &nextIn, &availableOut,
                                                          &nextOut, nullptr);
        // Appended before the result is looked at, because the last bytes arrive together with the
        // success code.
        text.append(reinterpret_cast<const char*>(block), kBlockSize - availableOut);
        if (result == BROTLI_DECODER_RESULT_SUCCESS) {
            return text;
        }
        if (result != BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
            return std::nullopt;  // corrupt, or all input read before the stream's end
        }
    }
}

}  // namespace

std::string Ecryption::MD5HashString(std::string_view str) {
    return Md5(str);
}

std::string Ecryption::MD5HashBytes(std::span<const std::uint8_t> bytes) {
    return Md5(AsText(bytes));
}

std::string Ecryption::MD5HashFile(const std::string& path) {
    std::error_code error;
    // The overload with an error code does not throw; a path that cannot be examined counts as
    // missing.
    if (!std::filesystem::exists(path, error)) {
        return "";
    }
    std::ifstream file(path, std::ios::binary);
    const auto context = NewMd5();
    char buffer[64 * 1024];
    // A short last read sets the stream's fail state although it delivered bytes, so the count is
    // tested too. A file of 100000 bytes is hashed as 65536 and 34464, and the next read of 0 ends
    // the loop.
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        EVP_DigestUpdate(context.get(), buffer, static_cast<std::size_t>(file.gcount()));
    }
    // Reaching the end of the file is the normal way out of the loop. A file that could not be
    // opened never gets there, so it is reported here along with read errors.
    if (!file.eof() || file.bad()) {
        Debug::Log("File is Error:" + path);
        return "";
    }
    return FinishHex(*context);
}

std::string Ecryption::Base64Encrypt(std::string_view str) {
    return Base64Encode(str);
}

std::string Ecryption::Base64Decrypt(std::string_view str) {
    return Base64Decode(str).value_or("");
}

std::vector<std::uint8_t> Ecryption::GzipEncryptByte(std::string_view text) {
    const std::string packed = GzipPack(text);
    return {packed.begin(), packed.end()};
}

std::string Ecryption::GzipEncrypt(std::string_view text) {
    return Base64Encode(GzipPack(text));
}

std::string Ecryption::GzipDecrypt(std::span<const std::uint8_t> gZipBuffer) {
    return GzipUnpack(AsText(gZipBuffer)).value_or("");
}

// Either stage may fail, the Base64 or the gzip stream, and the caller sees the same empty string.
std::string Ecryption::GzipDecrypt(std::string_view text) {
    const auto packed = Base64Decode(text);
    return packed ? GzipUnpack(*packed).value_or("") : "";
}

std::string Ecryption::CompressBrotliString(std::string_view text) {
    return Base64Encode(BrotliPack(text));
}

std::string Ecryption::DecompressBrotliString(std::string_view text) {
    const auto packed = Base64Decode(text);
    return packed ? BrotliUnpack(*packed).value_or("") : "";
}

std::string Ecryption::Sha256Hmac(std::string_view message, std::string_view secret) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    std::size_t size = 0;
    if (EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, NonNullBytes(secret), secret.size(),
                  NonNullBytes(message), message.size(), digest, sizeof digest, &size) == nullptr) {
        // Takes the oldest queued OpenSSL error for the message, then empties this thread's queue
        // so that a later call does not pick up stale entries.
        char reason[256];
        ERR_error_string_n(ERR_get_error(), reason, sizeof reason);
        ERR_clear_error();
        std::cout << "sha256Hmac exception: " << reason << std::endl;
        return "";
    }
    return Hex(digest, size);
}

}  // namespace OrventFramework::Utility
