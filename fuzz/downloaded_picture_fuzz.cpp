// Pictures come from servers (avatars, advert art, the terms pages): whatever bytes arrive, the
// decoder must give a picture or nothing, and a decoded picture must encode again for the cache.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/desktop/sdl_image_codec.h"

// SDL keeps a per-thread error text and loads each format's library on first use; doing both
// once before the first input keeps those lifelong allocations out of the per-input leak check.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const Desktop::SdlImageCodec codec;
    for (const std::string_view warmUp : {"\x89PNG\r\n\x1a\n", "\xff\xd8\xff", "garbage"}) {
        codec.Decode(std::span(reinterpret_cast<const std::uint8_t*>(warmUp.data()), warmUp.size()));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Desktop::SdlImageCodec codec;
    const auto picture = codec.Decode(std::span<const std::uint8_t>(data, size));
    if (picture && picture->width <= 256 && picture->height <= 256) {
        codec.Encode(*picture, Engine::ImageFormat::Png);
    }
    return 0;
}
