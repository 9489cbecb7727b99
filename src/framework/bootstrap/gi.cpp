#include "framework/bootstrap/gi.h"

#include <mutex>

#include "framework/bootstrap/coroutine_manager.h"
#include "framework/bootstrap/framework_config.h"
#include "framework/bootstrap/scene_manager.h"
#include "framework/services/audio_manager.h"
#include "framework/utility/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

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

void GI::Init() {
    Engine::World::Current().CreateObject(AudioManager::ObjectName).AddComponent<AudioManager>();
}

}  // namespace OrventFramework
