#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

class Component;
struct FrameTime;
struct LifeToken;

namespace Detail {
struct RoutineState;
}

// The return type of a routine: a C++20 coroutine that waits with co_await on WaitSeconds,
// WaitSecondsRealtime, NextFrame, WaitUntil or another Routine. A routine does nothing until it is
// started on a host component (Component::StartRoutine) or awaited by a running routine.
class Routine final {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept;

        Detail::RoutineState* state = nullptr;
        Handle continuation;
    };

    // Runs the nested routine to its end before the awaiting one goes on.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        Handle await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };

    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    NestedAwaiter operator co_await() && noexcept { return {_handle}; }

  private:
    friend class RoutineRunner;
    explicit Routine(Handle handle) : _handle(handle) {}
    Handle Release() { return std::exchange(_handle, {}); }

    Handle _handle;
};

// Waits this many seconds of scaled game time; always at least until the next frame.
struct WaitSeconds {
    explicit WaitSeconds(float waitSeconds) : seconds(waitSeconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const noexcept;
    void await_resume() const noexcept {}
    float seconds;
};

// Waits this many seconds of wall time, whatever the time scale.
struct WaitSecondsRealtime {
    explicit WaitSecondsRealtime(float waitSeconds) : seconds(waitSeconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const noexcept;
    void await_resume() const noexcept {}
    float seconds;
};

// Resumes in the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the first routine phase, from the next frame on, in which the predicate holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> condition) : predicate(std::move(condition)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) noexcept;
    void await_resume() const noexcept {}
    std::function<bool()> predicate;
};

// Names one started routine. Empty handles (default, or a refused start) are valid and inert.
class RoutineHandle final {
  public:
    RoutineHandle() = default;
    void Stop() const;
    bool IsRunning() const;

  private:
    friend class RoutineRunner;
    explicit RoutineHandle(std::weak_ptr<Detail::RoutineState> state) : _state(std::move(state)) {}
    std::weak_ptr<Detail::RoutineState> _state;
};

namespace Detail {

// The bookkeeping of one started routine, shared by its coroutine frames and its handles.
struct RoutineState {
    enum class Wait { None, Seconds, Realtime, Frame, Until };

    const FrameTime* time = nullptr;
    Component* host = nullptr;
    std::weak_ptr<LifeToken> hostLife;
    Routine::Handle root;
    // The innermost routine of a nested chain: the one to resume.
    Routine::Handle current;
    Wait wait = Wait::None;
    double wakeAt = 0.0;
    std::int64_t suspendedFrame = 0;
    std::function<bool()> predicate;
    bool running = false;
    bool ended = false;

    bool Active() const { return root && !ended; }
    void Suspend(Routine::Handle at, Wait kind);
    // Destroys the coroutine frames unless they are executing right now, in which case the runner
    // destroys them when they next suspend.
    void End();
};

}  // namespace Detail
}  // namespace Engine
