/*
 * Gives callers one place to reach the framework's services. Nearly every accessor forwards to the
 * service's own Instance() and keeps nothing here, so Audio and AudioMgr return the same object,
 * as do Alert and AlertMgr. Camera goes one step further and asks the camera manager for its
 * camera. The only state is the once flag inside Initialise, while Init acts on the current world
 * whenever it is called.
 */
#include "framework/bootstrap/gi.h"

#include <mutex>

#include "framework/alerts/alert_manager.h"
#include "framework/bootstrap/coroutine_manager.h"
#include "framework/bootstrap/framework_config.h"
#include "framework/bootstrap/scene_manager.h"
#include "framework/config_tables/config_reader.h"
#include "framework/dialogs/dialog_manager.h"
#include "framework/localisation/language_manager.h"
#include "framework/services/assets_manager.h"
#include "framework/services/audio_manager.h"
#include "framework/services/camera_manager.h"
#include "framework/services/timer_manager.h"
#include "framework/utility/debug.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace OrventFramework {

CoroutineManager& GI::GCoroutine() {
    return CoroutineManager::Instance();
}

TimerManager& GI::Timer() {
    return TimerManager::Instance();
}

OrventFramework::SceneManager& GI::SceneManager() {
    return OrventFramework::SceneManager::Instance();
}

AudioManager& GI::Audio() {
    return AudioManager::Instance();
}

AudioManager& GI::AudioMgr() {
    return AudioManager::Instance();
}

Engine::Camera* GI::Camera() {
    return CameraManager::Instance().FMCamera();
}

AlertManager& GI::Alert() {
    return AlertManager::Instance();
}

AlertManager& GI::AlertMgr() {
    return AlertManager::Instance();
}

DialogManager& GI::DialogMgr() {
    return DialogManager::Instance();
}

LanguageManager& GI::Language() {
    return LanguageManager::Instance();
}

ConfigReader& GI::Config() {
    return ConfigReader::Instance();
}

AssetsManager& GI::Assets() {
    return AssetsManager::Instance();
}

void GI::Initialise() {
    static std::once_flag once;
    // The configuration is read during the first completed call, so Version and UseFMCamera must
    // be set before it; later changes have no effect here.
    std::call_once(once, [] {
        Utility::Debug::LogFM("OVFramework Init Start Version: " + FrameworkConfig::Get().Version);
        if (FrameworkConfig::Get().UseFMCamera) {
            // Called for its effect alone: asking for the instance brings the manager into being.
            CameraManager::Instance();
        }
        Utility::Debug::LogFM("OVFramework Init Completed");
    });
}

void GI::Init() {
    // No once flag guards this, so each call creates an object.
    Engine::World::Current().CreateObject(AudioManager::ObjectName).AddComponent<AudioManager>();
}

}  // namespace OrventFramework
