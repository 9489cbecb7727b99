#include "platform/desktop/sdl_image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "platform/desktop/sdl_pixels.h"

namespace Desktop {
namespace {

constexpr int JpegQuality = 90;

// An SDL stream that appends whatever is written to a byte vector (SDL has no growable one).
SDL_RWops* OpenAppendingStream(std::vector<std::uint8_t>& sink) {
    SDL_RWops* stream = SDL_AllocRW();
    if (stream == nullptr) {
        return nullptr;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &sink;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    stream->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
        // Encoders only ask where they are; the stream is always at its end.
        return whence == RW_SEEK_CUR || whence == RW_SEEK_END ? self->size(self) : -1;
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto& bytes = *static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
        const auto* begin = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), begin, begin + size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

}  // namespace

std::optional<Engine::PixelImage> SdlImageCodec::Decode(std::span<const std::uint8_t> bytes) const {
    if (bytes.empty()) {
        return std::nullopt;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) {
        return std::nullopt;
    }
    // Pictures come from servers; only the two formats they send reach a decoder, so no other of
    // SDL_image's parsers (SVG, TGA, XCF, ...) ever sees outside bytes.
    const char* type = IMG_isPNG(stream) != 0 ? "PNG" : IMG_isJPG(stream) != 0 ? "JPG" : nullptr;
    if (type == nullptr) {
        SDL_RWclose(stream);
        return std::nullopt;
    }
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(IMG_LoadTyped_RW(stream, 1, type),
                                                                     &SDL_FreeSurface);
    if (!surface) {
        return std::nullopt;
    }
    Engine::PixelImage image = ToPixelImage(*surface);
    if (image.rgba.empty()) {
        return std::nullopt;
    }
    return image;
}

std::optional<std::vector<std::uint8_t>> SdlImageCodec::Encode(const Engine::PixelImage& image,
                                                               Engine::ImageFormat format) const {
    const auto expected = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        return std::nullopt;
    }
    // SDL only reads the pixels, but its signature wants them mutable.
    void* pixels = const_cast<std::uint8_t*>(image.rgba.data());
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, image.width, image.height, 32, image.width * 4,
                                           SDL_PIXELFORMAT_RGBA32),
        &SDL_FreeSurface);
    std::vector<std::uint8_t> encoded;
    SDL_RWops* stream = surface ? OpenAppendingStream(encoded) : nullptr;
    if (stream == nullptr) {
        return std::nullopt;
    }
    const int result = format == Engine::ImageFormat::Jpeg
                           ? IMG_SaveJPG_RW(surface.get(), stream, 1, JpegQuality)
                           : IMG_SavePNG_RW(surface.get(), stream, 1);
    if (result != 0 || encoded.empty()) {
        return std::nullopt;
    }
    return encoded;
}

}  // namespace Desktop
