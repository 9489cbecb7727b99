// The desktop stand-in shell reads its settings file and fetches the player's login answer: with
// any settings file and any login answer (NUL-separated in the input) the shell must answer
// every call the Android adapter makes, and the adapter must start, without a crash or an
// exception other than the Java exceptions the real shell throws.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "fuzz_input.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/hosts/android_bridge.h"
#include "platform/hosts/desktop_android_shell.h"
#include "sdk/platform/android/ov_android.h"

namespace {

void CallEach(Hosts::DesktopAndroidShell& shell) {
    const struct {
        const char* className;
        const char* method;
        Hosts::JavaArguments arguments;
    } calls[] = {
        {"com.util.JniUtil", "getChannel", {}},
        {"com.util.JniUtil", "getLoginData", {}},
        {"com.util.JniUtil", "getStringValue", {std::string("loginData")}},
        {"com.util.JsUtil", "getValue2", {std::string("openid")}},
        {"com.util.JsUtil", "getHeader", {}},
        {"com.util.JsUtil", "getStringValue", {std::string("ov_userTag")}},
    };
    for (const auto& call : calls) {
        try {
            shell.CallStatic(call.className, call.method, call.arguments);
        } catch (const Hosts::JavaException&) {
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::Log::SetEnabled(false);
    static const auto folder = FuzzInput::ScratchFolder("desktop-shell");
    const auto pieces = FuzzInput::Split(FuzzInput::Text(data, size), 2);
    FuzzInput::WriteFile(folder / "android_shell.json", pieces[0]);
    FuzzInput::WriteFile(folder / "login.json", pieces[1]);
    Engine::World world;
    auto shell = std::make_unique<Hosts::DesktopAndroidShell>(
        world, Hosts::DesktopShellOptions{.settingsFile = folder / "android_shell.json",
                                          .loginUrl = Net::FileUrl(folder / "login.json"),
                                          .instantAdverts = true});
    CallEach(*shell);
    world.Service<Hosts::AndroidBridge>().SetShell(std::move(shell));
    auto& adapter = world.CreateObject("OrventSDK").AddComponent<OrventSDK::OVAndroid>();
    adapter.Init();
    adapter.GetHttpHeader();
    world.AdvanceFrames(2);
    return 0;
}
