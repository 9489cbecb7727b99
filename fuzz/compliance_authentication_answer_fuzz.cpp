// The real-name service's answer comes from the network: whatever it holds, reading it gives one of
// the three outcomes and never throws, and only an object with code 200 and a data record verifies.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sdk/compliance/authentication_answer.h"
#include "services/vocabulary/json_fields.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto answer = OrventSDK::AuthenticationAnswer::Parse(text);
    if (answer.kind == OrventSDK::AuthenticationAnswer::Kind::Verified) {
        const auto json = OrventSDK::Json::parse(text, nullptr, false);
        const auto code = json.find("code");
        const auto record = json.find("data");
        if (code == json.end() || *code != 200 || record == json.end() || !record->is_object()) {
            std::abort();
        }
    }
    return 0;
}
