#pragma once

#include <memory>
#include <vector>

#include "platform/engine/routine.h"

namespace Engine {

class Component;
struct FrameTime;

// Runs the world's routines: starts them on their host component, resumes those whose wait is over
// once per frame, and ends those whose host was destroyed or deactivated.
class RoutineRunner final {
  public:
    explicit RoutineRunner(const FrameTime& time) : _time(&time) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    RoutineHandle Start(Component& host, Routine routine);
    void StopAll(const Component& host);
    // The routine phase of a frame.
    void RunFrame();
    int RunningCount() const;

  private:
    static bool WaitIsOver(const Detail::RoutineState& state);
    static void Resume(Detail::RoutineState& state);
    void ForgetEnded();

    const FrameTime* _time;
    std::vector<std::shared_ptr<Detail::RoutineState>> _routines;
};

}  // namespace Engine
