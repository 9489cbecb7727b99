#pragma once

namespace Engine {
class Camera;
}

namespace OrventFramework {

class AlertManager;
class AssetsManager;
class AudioManager;
class ConfigReader;
class CoroutineManager;
class DialogManager;
class LanguageManager;
class SceneManager;
class TimerManager;

// The framework's service locator: each accessor returns the service's instance, created on first use.
// The HTTP client is not among them: it belongs to the online services, which reach it as
// HttpManager::Instance().
class GI final {
  public:
    GI() = delete;

    static CoroutineManager& GCoroutine();
    static TimerManager& Timer();
    static OrventFramework::SceneManager& SceneManager();
    static AudioManager& Audio();
    static AudioManager& AudioMgr();
    // The framework camera; null unless the framework was set up to use its own camera.
    static Engine::Camera* Camera();
    static AlertManager& Alert();
    static AlertManager& AlertMgr();
    static DialogManager& DialogMgr();
    static LanguageManager& Language();
    static ConfigReader& Config();
    static AssetsManager& Assets();

    // The framework's one-time class initialisation: writes the start-up log lines once per process
    // and, when the framework uses its own camera, creates it.
    static void Initialise();
    // Creates the framework's own scene objects.
    static void Init();
};

}  // namespace OrventFramework
