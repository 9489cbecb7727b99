// The iOS shell hands its online configuration over as a text: whatever it holds, the receiver
// must end the login wait with success or failure and never crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "sdk/platform/ios/ios_receiver.h"
#include "sdk/platform/ios/ios_util.h"
#include "sdk/platform/ios/ov_ios.h"

namespace {

class FuzzedShell final : public OrventFramework::iOSNativeSide {
  public:
    explicit FuzzedShell(std::string configuration) : _configuration(std::move(configuration)) {}
    std::string GetOnLineData() override { return _configuration; }
    std::string GetUUID() override { return {}; }
    std::string GetHeader() override { return {}; }

  private:
    std::string _configuration;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Log::SetEnabled(false);
    Engine::World world;
    auto& adapter = world.CreateObject("OrventSDK").AddComponent<OrventSDK::OViOS>();
    adapter.Init();
    int answers = 0;
    adapter.GetOnLineData([&answers] { ++answers; }, [&answers](const std::string&) { ++answers; });
    // The explicit size keeps NUL bytes in the configuration. The shell has to be in place before
    // SDKInitComplete for the input to count.
    OrventFramework::iOSUtil::Instance().SetNativeSide(
        std::make_unique<FuzzedShell>(std::string(reinterpret_cast<const char*>(data), size)));
    world.Find(OrventFramework::iOSReceiver::ObjectName)
        ->GetComponent<OrventFramework::iOSReceiver>()
        ->SDKInitComplete("fuzz");
    // Both callbacks raise one counter: 0 means the wait never ended, 2 that it was answered
    // twice.
    if (answers != 1) {
        __builtin_trap();
    }
    // These getters run last, on whatever state the configuration left behind.
    adapter.IsOpenBanner();
    adapter.GetAge();
    return 0;
}
