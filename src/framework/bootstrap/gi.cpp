#include "framework/bootstrap/gi.h"

#include <mutex>

#include "framework/bootstrap/coroutine_manager.h"
#include "framework/bootstrap/framework_config.h"
#include "framework/bootstrap/scene_manager.h"
#include "framework/utility/debug.h"

namespace OrventFramework {

CoroutineManager& GI::GCoroutine() { return CoroutineManager::Instance(); }

OrventFramework::SceneManager& GI::SceneManager() { return OrventFramework::SceneManager::Instance(); }

void GI::Initialise() {
    static std::once_flag once;
    std::call_once(once, [] {
        Utility::Debug::LogFM("OVFramework Init Start Version: " + FrameworkConfig::Get().Version);
        Utility::Debug::LogFM("OVFramework Init Completed");
    });
}

void GI::Init() {}

}  // namespace OrventFramework
