#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/ref.h"

namespace Engine {

struct FrameTime;

// Names one scheduled call. Empty handles are valid and inert.
class ScheduledCall final {
  public:
    ScheduledCall() = default;
    void Cancel() const;
    // True until the call has run or was cancelled (also by its owner's death).
    bool IsPending() const;

  private:
    friend class Scheduler;
    struct State {
        bool pending = true;
    };
    explicit ScheduledCall(std::weak_ptr<State> state) : _state(std::move(state)) {}
    std::weak_ptr<State> _state;
};

// Delayed and next-frame calls, run in the frame's routine phase. A call never runs in the frame
// that scheduled it. With an owner, the call is dropped once the owner is destroyed.
class Scheduler final {
  public:
    explicit Scheduler(const FrameTime& time) : _time(&time) {}

    // After `seconds` of scaled game time.
    ScheduledCall Delay(float seconds, std::function<void()> call, std::weak_ptr<LifeToken> owner = {});
    // After `seconds` of wall time, whatever the time scale.
    ScheduledCall DelayRealtime(float seconds, std::function<void()> call,
                                std::weak_ptr<LifeToken> owner = {});
    ScheduledCall NextFrame(std::function<void()> call, std::weak_ptr<LifeToken> owner = {});

    template <class T>
    ScheduledCall Delay(float seconds, std::function<void()> call, const Ref<T>& owner) {
        return Delay(seconds, std::move(call), owner.Token());
    }

    int PendingCount() const;
    // The routine phase of a frame.
    void RunFrame();

  private:
    enum class Clock { Scaled, Realtime, Frame };
    struct Entry {
        std::shared_ptr<ScheduledCall::State> state;
        std::function<void()> call;
        std::weak_ptr<LifeToken> owner;
        bool hasOwner = false;
        Clock clock = Clock::Scaled;
        double dueAt = 0.0;
        std::int64_t scheduledFrame = 0;
    };

    ScheduledCall Add(Clock clock, double dueAt, std::function<void()> call, std::weak_ptr<LifeToken> owner);
    bool IsDue(const Entry& entry) const;

    const FrameTime* _time;
    std::vector<Entry> _entries;
};

}  // namespace Engine
