// The time service's answer sets the SDK's clock: whatever it holds, reading it, the clock and
// its display must neither crash nor leave a time the date conversions cannot hold.
#include <cstddef>
#include <cstdint>

#include "framework/utility/date_time.h"
#include "fuzz_input.h"
#include "platform/engine/log.h"
#include "services/server_time/server_time.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Log::SetEnabled(false);
    static const auto folder = FuzzInput::ScratchFolder("server-time");
    FuzzInput::WriteFile(folder / "tool" / "time", FuzzInput::Text(data, size));
    FuzzInput::ServeAnswersFrom(folder);
    {
        Engine::World world;
        OrventSDK::ServerTime::Init();
        FuzzInput::RunUntilIdle(world);
        world.AdvanceSeconds(2.5f);
        OrventFramework::Utility::DateTime::FormatDateTime(OrventSDK::ServerTime::Instance().Now());
        OrventFramework::Utility::DateTime::GetTimeStamp(OrventSDK::ServerTime::Instance().Now());
    }
    OrventFramework::FrameworkConfig::Reset();
    return 0;
}
