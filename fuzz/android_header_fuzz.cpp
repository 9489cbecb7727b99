// The Android shell's request header is JSON of the host's making: whatever text it answers,
// the adapter's identity and its standard header set must come out without a crash or throw.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_input.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/hosts/android_bridge.h"
#include "platform/hosts/android_shell.h"
#include "sdk/platform/android/android_util.h"
#include "sdk/platform/android/ov_android.h"

namespace {

class HeaderShell final : public Hosts::AndroidShell {
  public:
    explicit HeaderShell(std::string header) : _header(std::move(header)) {}
    Hosts::JavaValue CallStatic(std::string_view, std::string_view method,
                                const Hosts::JavaArguments&) override {
        if (method == "getHeader") {
            return _header;
        }
        return std::string();
    }

  private:
    std::string _header;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Log::SetEnabled(false);
    Engine::World world;
    world.Service<Hosts::AndroidBridge>().SetShell(
        std::make_unique<HeaderShell>(std::string(FuzzInput::Text(data, size))));
    auto& adapter = world.CreateObject("OrventSDK").AddComponent<OrventSDK::OVAndroid>();
    adapter.Init();
    OrventSDK::AndroidUtil::Instance().GetUUID();
    adapter.GetUUID();
    adapter.GetHttpHeader();
    return 0;
}
