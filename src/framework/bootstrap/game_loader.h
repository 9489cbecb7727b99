#pragma once

#include "platform/engine/component.h"

namespace OrventFramework {

// The framework's persistent loader: initialises the framework once, survives scene loads and
// forwards the engine's frame and lifecycle callbacks as FrameworkEvent notifications.
class GameLoader final : public Engine::Component {
  public:
    static constexpr const char* ObjectName = "GameLoader";

    // The loader object of the running world, created when there is none yet.
    static GameLoader& FindOrCreate(Engine::World& world);

    bool IsInitialised() const { return _isInit; }

  protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    bool _isInit = false;
};

}  // namespace OrventFramework
