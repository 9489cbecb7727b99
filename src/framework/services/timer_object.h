#pragma once

#include <any>
#include <functional>

#include "platform/engine/component.h"

namespace OrventFramework {

// One repeating timer, living on a host object: every `duration` seconds of scaled game time it
// runs its callback with itself. A long frame triggers it at most once and carries the rest over,
// so a hitch never fires a burst of callbacks.
class TimerObject final : public Engine::Component {
  public:
    using Callback = std::function<void(TimerObject&)>;

    // Whatever the caller wants carried along with the timer.
    std::any Custom;

    bool IsRunning() const { return _running; }
    float DurationTime() const { return _duration; }
    float CurTime() const { return _curTime; }
    float AllTime() const { return _allTime; }
    int TriggerCount() const { return _triggerCount; }

    void SetData(Callback callback, float duration, std::any custom);
    void StartTimer();
    // Starts and triggers once at once.
    void ImmediateStart();
    void Pause();
    void Continue();
    // Back to zero on every count, then triggers once at once.
    void Restart();
    // Stops and removes the timer from its host.
    void Kill();

  protected:
    void Update() override;

  private:
    void Trigger();

    bool _running = false;
    float _curTime = 0.0f;
    float _allTime = 0.0f;
    int _triggerCount = 0;
    float _duration = 0.0f;
    Callback _callback;
};

}  // namespace OrventFramework
