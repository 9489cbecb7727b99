#pragma once

namespace OrventFramework {

class CoroutineManager;
class SceneManager;

// The framework's service locator: each accessor returns the service's instance, created on first use.
class GI final {
public:
    GI() = delete;

    static CoroutineManager& GCoroutine();
    static OrventFramework::SceneManager& SceneManager();

    // The framework's one-time class initialisation: writes the start-up log lines once per process.
    static void Initialise();
    // Creates the framework's own scene objects.
    static void Init();
};

}  // namespace OrventFramework
