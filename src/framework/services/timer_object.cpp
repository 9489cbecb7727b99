/*
 * Counts scaled frame time and runs a callback each time the duration has built up, with controls
 * to pause, resume, restart or remove the timer.
 */
#include "framework/services/timer_object.h"

#include <utility>

#include "platform/engine/world.h"

namespace OrventFramework {

void TimerObject::SetData(Callback callback, float duration, std::any custom) {
    _callback = std::move(callback);
    _duration = duration;
    Custom = std::move(custom);
}

void TimerObject::StartTimer() {
    _running = true;
    _curTime = 0.0f;
}

void TimerObject::ImmediateStart() {
    StartTimer();
    ++_triggerCount;
    Trigger();
}

void TimerObject::Pause() {
    _running = false;
}

// Keeps _curTime, so the interval resumes where Pause left it, while StartTimer begins a new one.
void TimerObject::Continue() {
    _running = true;
}

void TimerObject::Restart() {
    _allTime = 0.0f;
    _triggerCount = 0;
    _curTime = 0.0f;
    _running = true;
    Trigger();
}

void TimerObject::Kill() {
    _running = false;
    GetWorld().Destroy(*this);
}

void TimerObject::Update() {
    if (!_running) {
        return;
    }
    const float deltaTime = GetWorld().Time().deltaTime;
    _curTime += deltaTime;
    _allTime += deltaTime;
    if (_curTime >= _duration) {
        // Subtracting instead of zeroing keeps the remainder: with a duration of 1 and a frame of
        // 2.5 seconds, one trigger fires and 1.5 stays, so the next update triggers again. A
        // duration of 0 triggers on every running update.
        _curTime -= _duration;
        ++_triggerCount;
        Trigger();
    }
}

void TimerObject::Trigger() {
    if (_callback) {
        _callback(*this);
    }
}

}  // namespace OrventFramework
