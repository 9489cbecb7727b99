/*
 * Drives the world's routines. Start gives a routine its state, ties it to a host and runs it at
 * once up to its first wait; RunFrame later resumes it when that wait is over, or ends it if the
 * host can no longer run it. Ended routines stay in the list until ForgetEnded removes them at the
 * close of RunFrame, which is also when the host's routine count goes down.
 */
#include "platform/engine/routine_runner.h"

#include <algorithm>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"

namespace Engine {
namespace {

// Game time accumulates in small float steps; a wait that is due up to this much later still counts
// as over, so waiting 0.5 s at 60 frames per second takes exactly 30 frames.
constexpr double timeTolerance = 1e-5;

// The life token is checked first, because the host pointer may only be followed while the host is
// alive.
bool HostCanRun(const Detail::RoutineState& state) {
    const auto life = state.hostLife.lock();
    return life && life->alive && state.host->GetGameObject().ActiveInHierarchy();
}

}  // namespace

RoutineRunner::~RoutineRunner() {
    for (const auto& state : _routines) {
        state->End();
    }
}

RoutineHandle RoutineRunner::Start(Component& host, Routine routine) {
    // A refused routine is still owned by the parameter, whose destructor frees the frame without
    // its body having run.
    if (!host.GetGameObject().ActiveInHierarchy()) {
        Log::Warning("Routine not started: object \"" + host.GetGameObject().Name() + "\" is inactive");
        return {};
    }
    auto state = std::make_shared<Detail::RoutineState>();
    state->time = _time;
    state->host = &host;
    state->hostLife = host.Life();
    state->root = routine.Release();
    state->current = state->root;
    state->root.promise().state = state.get();
    ++host._routineCount;
    // Listed before its first run, so a StopAll made from inside the routine already finds it.
    _routines.push_back(state);
    Resume(*state);
    return RoutineHandle(state);
}

void RoutineRunner::StopAll(const Component& host) {
    for (const auto& state : _routines) {
        if (state->host == &host) {
            state->End();
        }
    }
}

void RoutineRunner::RunFrame() {
    // Routines started while this runs wait for the next frame: they already ran to their first wait.
    const std::size_t count = _routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        // An index and a copied pointer are used because a resumed routine may start others, which
        // can reallocate the vector.
        const std::shared_ptr<Detail::RoutineState> state = _routines[i];
        if (!state->Active()) {
            continue;
        }
        if (!HostCanRun(*state)) {
            state->End();
        } else if (WaitIsOver(*state)) {
            Resume(*state);
        }
    }
    ForgetEnded();
}

int RoutineRunner::RunningCount() const {
    return static_cast<int>(
        std::count_if(_routines.begin(), _routines.end(), [](const auto& state) { return state->Active(); }));
}

bool RoutineRunner::WaitIsOver(const Detail::RoutineState& state) {
    using Wait = Detail::RoutineState::Wait;
    const FrameTime& time = *state.time;
    // A wait begun in frame 10 is not over before frame 11, however short it is.
    if (time.frameCount <= state.suspendedFrame) {
        return false;
    }
    switch (state.wait) {
        case Wait::Seconds:
            // With wakeAt 0.5 and an accumulated time of 0.499995, the sum is 0.500005 and the
            // wait is over.
            return time.time + timeTolerance >= state.wakeAt;
        case Wait::Realtime:
            return time.unscaledTime + timeTolerance >= state.wakeAt;
        case Wait::Until:
            return state.predicate();
        case Wait::None:
        case Wait::Frame:
            break;
    }
    return true;
}

void RoutineRunner::Resume(Detail::RoutineState& state) {
    state.wait = Detail::RoutineState::Wait::None;
    // While this is set, End only marks the routine, since destroying a frame that is executing is
    // undefined behaviour. The second End below then frees the frames.
    state.running = true;
    state.current.resume();
    state.running = false;
    if (state.ended) {
        state.End();
    }
}

void RoutineRunner::ForgetEnded() {
    std::erase_if(_routines, [](const std::shared_ptr<Detail::RoutineState>& state) {
        if (state->Active()) {
            return false;
        }
        const auto life = state->hostLife.lock();
        // The count lives in the host, so it is lowered only while the host is still alive.
        if (life && life->alive) {
            --state->host->_routineCount;
        }
        return true;
    });
}

}  // namespace Engine
