#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/tween.h"
#include "platform/engine/world.h"

namespace Engine {

// One tween's settings and progress, shared by its handles and the manager.
struct TweenState {
    TweenTarget target;
    bool hasTarget = false;
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::Linear;
    bool ignoreTimeScale = false;
    // Called once the delay has passed: reads the start value and answers the step function,
    // which takes the eased progress (1 is the exact end value).
    std::function<std::function<void(float)>()> begin;
    std::function<void(float)> step;
    std::function<void()> onComplete;
    double elapsed = 0.0;
    bool finished = false;

    bool TargetAlive() const;
    void Finish(bool runCallback);
};

// Advances every running tween once a frame, in the world's tween phase, on the frame's scaled
// (or unscaled) time. Tweens created from a completion callback join from the next frame.
class TweenManager final : public WorldService, private FrameListener {
  public:
    explicit TweenManager(World& world);
    ~TweenManager() override;

    Tween Add(std::shared_ptr<TweenState> state);
    int KillTweensOf(const void* target, bool complete);
    // Tweens waiting or running.
    int ActiveCount() const;

  private:
    void OnFrame(FramePhase phase) override;
    void Advance(TweenState& tween, float scaledDelta, float unscaledDelta);

    World& _world;
    std::vector<std::shared_ptr<TweenState>> _tweens;
    std::vector<std::shared_ptr<TweenState>> _joining;
    bool _advancing = false;
};

}  // namespace Engine
