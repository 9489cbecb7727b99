// Server answers and host payloads are outside input: parsing any bytes must neither crash nor throw.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "services/vocabulary/data_struct.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const auto login = OrventSDK::ParseRecord<OrventSDK::DataStruct::LoginRepon>(text)) {
        OrventSDK::WriteRecord(*login);
    }
    OrventSDK::ParseRecord<OrventSDK::DataStruct::AuthenticationCheckRespon>(text);
    OrventSDK::ParseRecord<OrventSDK::DataStruct::BuildParameter>(text);
    return 0;
}
