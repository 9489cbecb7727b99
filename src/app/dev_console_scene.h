#pragma once

#include <string_view>

namespace Engine {
class World;
}

namespace Varnex {

inline constexpr std::string_view DevConsoleSceneName = "dev-console";

// A developer's page of buttons that show the framework's dialogs and alerts one by one: a dialog
// with its close button, one that closes on a tap beside it, two queued dialogs, a short and a long
// toast, the loading indicator, the OK and OK/Cancel message boxes, and each of the SDK's
// compliance dialogs. The last result reported shows at the bottom. Registered under the first
// free scene index.
void RegisterDevConsoleScene(Engine::World& world);

}  // namespace Varnex
