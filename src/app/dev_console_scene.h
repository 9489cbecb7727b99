#pragma once

#include <string_view>

namespace Engine {
class World;
}

namespace Varnex {

inline constexpr std::string_view DevConsoleSceneName = "dev-console";

// A developer's page of buttons that show the framework's dialogs and alerts one by one: a dialog
// with its close button, one that closes on a tap beside it, two queued dialogs, a short and a long
// toast, the loading indicator, and the OK and OK/Cancel message boxes. The last result reported
// shows at the bottom. Registered under the first free scene index.
void RegisterDevConsoleScene(Engine::World& world);

}  // namespace Varnex
