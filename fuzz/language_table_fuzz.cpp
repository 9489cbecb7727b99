// Language tables are resource files an install can corrupt: any bytes either load as a whole
// table of texts or are refused, never crash or throw.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/localisation/language_table.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    OrventFramework::ParseLanguageTable(text);
    return 0;
}
