/*
 * Builds a PNG in memory from a seed. Page paints eight horizontal bands between pale side
 * margins, compresses the scan lines with zlib and wraps them in PNG chunks. The helpers append to
 * a byte vector, so the order of the calls is the order of the bytes in the picture.
 */
#include "publisher_devserver/generated_picture.h"

#include <zlib.h>

#include <array>
#include <string_view>

namespace OrventSDK::DevServer {
namespace {

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    // Highest byte first, as PNG stores its numbers: 160 becomes 0, 0, 0, 160.
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void PutChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::vector<std::uint8_t>& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // An index rather than a pointer, because the inserts below may move the vector's storage.
    const std::size_t typeStart = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    // The checksum covers the type and the data but not the length written before them.
    const auto crc = crc32(0L, out.data() + typeStart, static_cast<uInt>(out.size() - typeStart));
    PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

std::array<std::uint8_t, 3> BandColour(int seed, int band) {
    // For seed 1 and band 2 the hue is 67 + 82 = 149, giving the colour 149, 106, 191; the last is
    // 447 modulo 256.
    const int hue = (seed * 67 + band * 41) % 256;
    return {static_cast<std::uint8_t>(hue), static_cast<std::uint8_t>(255 - hue),
            static_cast<std::uint8_t>((hue * 3) % 256)};
}

}  // namespace

std::vector<std::uint8_t> GeneratedPicture::Page(int seed, int width, int height) {
    // Raw scan lines: a filter byte (0, none) and RGB pixels.
    std::vector<std::uint8_t> raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * static_cast<std::size_t>(width)));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        // Scales the row to a band from 0 to 7: with 160 rows each band is 20 high, and row 159
        // gives 1272 / 160 = 7.
        const auto colour = BandColour(seed, y * 8 / height);
        for (int x = 0; x < width; ++x) {
            // A tenth of the width on either side: at 120 pixels, columns 0 to 11 and 108 to 119.
            // Widths under 10 get no margin.
            const bool margin = x < width / 10 || x >= width - width / 10;
            for (const std::uint8_t channel : colour) {
                raw.push_back(margin ? 250 : channel);
            }
        }
    }
    // The worst-case size goes in as the room available; compress2 overwrites it with the size
    // used, to which the buffer is then cut.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
    packed.resize(packedSize);

    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filter method, no interlace

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // IHDR has to be the first chunk and IEND, which carries no data, the last.
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace OrventSDK::DevServer
