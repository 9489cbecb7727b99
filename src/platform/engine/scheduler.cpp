/*
 * Runs callbacks later, after a delay on the scaled or unscaled clock or in the next frame. Each
 * call is queued as an entry that shares a pending flag with its ScheduledCall handle; cancelling,
 * the owner's death and execution all clear that flag. RunFrame visits the entries in the order
 * they were scheduled, not by due time, and finally erases those no longer pending.
 */
#include "platform/engine/scheduler.h"

#include <algorithm>
#include <utility>

#include "platform/engine/world.h"

namespace Engine {
namespace {

// See the routine runner: float frame steps must not make a 0.5 s delay take one frame more.
constexpr double timeTolerance = 1e-5;

// Compares ownership rather than expiry: a token that has expired still differs from one that was
// never set. A call whose owner is already dead is therefore not mistaken for a call without an
// owner.
bool IsEmpty(const std::weak_ptr<LifeToken>& token) {
    const std::weak_ptr<LifeToken> empty;
    return !token.owner_before(empty) && !empty.owner_before(token);
}

bool OwnerDied(const std::weak_ptr<LifeToken>& owner) {
    const auto token = owner.lock();
    return !token || !token->alive;
}

}  // namespace

void ScheduledCall::Cancel() const {
    if (const auto state = _state.lock()) {
        // Only the flag changes, so cancelling is possible while RunFrame is looping; the entry
        // and its callable stay until the next erase.
        state->pending = false;
    }
}

bool ScheduledCall::IsPending() const {
    const auto state = _state.lock();
    return state && state->pending;
}

ScheduledCall Scheduler::Delay(float seconds, std::function<void()> call, std::weak_ptr<LifeToken> owner) {
    return Add(Clock::Scaled, _time->time + seconds, std::move(call), std::move(owner));
}

ScheduledCall Scheduler::DelayRealtime(float seconds, std::function<void()> call,
                                       std::weak_ptr<LifeToken> owner) {
    return Add(Clock::Realtime, _time->unscaledTime + seconds, std::move(call), std::move(owner));
}

ScheduledCall Scheduler::NextFrame(std::function<void()> call, std::weak_ptr<LifeToken> owner) {
    return Add(Clock::Frame, 0.0, std::move(call), std::move(owner));
}

int Scheduler::PendingCount() const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                          [](const Entry& entry) { return entry.state->pending; }));
}

void Scheduler::RunFrame() {
    // Calls scheduled by the calls that run now are appended and wait for a later frame.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = _entries[i];
        if (!entry.state->pending) {
            continue;
        }
        if (entry.hasOwner && OwnerDied(entry.owner)) {
            entry.state->pending = false;
            continue;
        }
        if (IsDue(entry)) {
            // Cleared before the call, so the callback sees its own handle as no longer pending.
            // The callable is moved out because the callback may schedule more and make the
            // entries move in memory; entry must not be used after the call.
            entry.state->pending = false;
            const std::function<void()> call = std::move(entry.call);
            call();
        }
    }
    std::erase_if(_entries, [](const Entry& entry) { return !entry.state->pending; });
}

ScheduledCall Scheduler::Add(Clock clock, double dueAt, std::function<void()> call,
                             std::weak_ptr<LifeToken> owner) {
    auto state = std::make_shared<ScheduledCall::State>();
    // An empty function is never queued, since calling it would throw; its handle is simply not
    // pending from the start.
    if (!call) {
        state->pending = false;
        return ScheduledCall(state);
    }
    // Must be worked out before owner is moved into the entry, which leaves it empty.
    const bool hasOwner = !IsEmpty(owner);
    _entries.push_back(
        Entry{state, std::move(call), std::move(owner), hasOwner, clock, dueAt, _time->frameCount});
    return ScheduledCall(state);
}

bool Scheduler::IsDue(const Entry& entry) const {
    // A call scheduled in frame 7 runs in frame 8 at the earliest, even with a delay of zero. For
    // the Frame clock this is the whole condition, and dueAt is not read.
    if (_time->frameCount <= entry.scheduledFrame) {
        return false;
    }
    switch (entry.clock) {
        case Clock::Scaled:
            return _time->time + timeTolerance >= entry.dueAt;
        case Clock::Realtime:
            return _time->unscaledTime + timeTolerance >= entry.dueAt;
        case Clock::Frame:
            break;
    }
    return true;
}

}  // namespace Engine
