// The event service's answers are only logged, but they are parsed first: any text must end in a
// record or nothing, never a crash or an escaping exception.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/log.h"
#include "services/analytics/data_analytics.h"
#include "services/analytics/service_answer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Log::SetEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    OrventSDK::ParseServiceAnswer<OrventSDK::DataAnalytics::UpLoadingBackResultInfo>(text, error);
    return 0;
}
