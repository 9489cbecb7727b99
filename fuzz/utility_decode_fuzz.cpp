// Packed texts arrive from servers and storage: unpacking any bytes must neither crash nor throw.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "framework/utility/ecryption.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using OrventFramework::Utility::Ecryption;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Ecryption::GzipDecrypt(text);
    Ecryption::GzipDecrypt(std::span<const std::uint8_t>(data, size));
    Ecryption::DecompressBrotliString(text);
    Ecryption::Base64Decrypt(text);
    return 0;
}
