/*
 * Implements how routines suspend, nest and end. Each wait records in the shared RoutineState
 * which coroutine to resume and when, then gives control back to the runner. Awaiting a nested
 * routine makes it the current one, and its normal end passes control straight back to its parent.
 * When the root finishes or a routine throws, the chain is marked ended, and End destroys the
 * frames once none of them is executing.
 */
#include "platform/engine/routine.h"

#include <exception>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace Engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    Detail::RoutineState& state = *promise.state;
    // A nested routine resumes its parent here. If the chain was ended meanwhile, by an exception
    // or a Stop, the parent stays suspended and the no-op handle returns control to the runner.
    if (promise.continuation && !state.ended) {
        state.current = promise.continuation;
        return promise.continuation;
    }
    state.ended = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    // A failing routine ends the whole chain it belongs to; the frame goes on.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& error) {
        Log::Error(std::string("Routine ended by an exception: ") + error.what());
    } catch (...) {
        Log::Error("Routine ended by an exception");
    }
    state->ended = true;
}

Routine::Handle Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    Detail::RoutineState* state = parent.promise().state;
    // The child shares the chain's state, so its waits are recorded where the runner looks.
    // Returning its handle starts it at once, within the same resume.
    child.promise().state = state;
    child.promise().continuation = parent;
    state->current = child;
    return child;
}

Routine::Routine(Routine&& other) noexcept : _handle(other.Release()) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) {
            _handle.destroy();
        }
        _handle = other.Release();
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) {
        _handle.destroy();
    }
}

void WaitSeconds::await_suspend(Routine::Handle waiting) const noexcept {
    Detail::RoutineState& state = *waiting.promise().state;
    state.Suspend(waiting, Detail::RoutineState::Wait::Seconds);
    state.wakeAt = state.time->time + seconds;
}

void WaitSecondsRealtime::await_suspend(Routine::Handle waiting) const noexcept {
    Detail::RoutineState& state = *waiting.promise().state;
    state.Suspend(waiting, Detail::RoutineState::Wait::Realtime);
    state.wakeAt = state.time->unscaledTime + seconds;
}

void NextFrame::await_suspend(Routine::Handle waiting) const noexcept {
    waiting.promise().state->Suspend(waiting, Detail::RoutineState::Wait::Frame);
}

void WaitUntil::await_suspend(Routine::Handle waiting) noexcept {
    Detail::RoutineState& state = *waiting.promise().state;
    state.Suspend(waiting, Detail::RoutineState::Wait::Until);
    // Set after Suspend, because Suspend clears the predicate.
    state.predicate = std::move(predicate);
}

void RoutineHandle::Stop() const {
    // The handle does not keep the state alive: once the runner has forgotten the routine, Stop
    // does nothing and IsRunning is false.
    if (const auto state = _state.lock()) {
        state->End();
    }
}

bool RoutineHandle::IsRunning() const {
    const auto state = _state.lock();
    return state && state->Active();
}

namespace Detail {

void RoutineState::Suspend(Routine::Handle at, Wait kind) {
    current = at;
    wait = kind;
    // Lets the runner refuse to resume in the same frame, even for a wait of zero seconds.
    suspendedFrame = time->frameCount;
    predicate = nullptr;
}

void RoutineState::End() {
    ended = true;
    // The root is emptied before its frame is destroyed, so a destructor in that frame that calls
    // End again finds nothing left to destroy.
    if (!running && root) {
        // Destroying the root frame destroys the nested routines it is awaiting with it.
        std::exchange(root, {}).destroy();
        current = {};
        predicate = nullptr;
    }
}

}  // namespace Detail
}  // namespace Engine
