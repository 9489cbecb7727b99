#include "platform/engine/tween_manager.h"

#include <algorithm>
#include <utility>

namespace Engine {
namespace {

// Frame steps add up in floating point; a tween whose duration is a whole number of frames must
// still end on its last frame rather than one frame late.
constexpr double kTimeTolerance = 1e-5;

}  // namespace

bool TweenState::TargetAlive() const {
    return !hasTarget || (target.life != nullptr && target.life->alive);
}

void TweenState::Finish(bool runCallback) {
    finished = true;
    if (!runCallback || !TargetAlive()) {
        return;
    }
    if (!step) {
        step = begin();
    }
    step(1.0f);
    // Moved out first: the callback may start tweens or drop the last handle to this one.
    if (auto callback = std::move(onComplete)) {
        callback();
    }
}

TweenManager::TweenManager(World& world) : _world(world) {
    _world.AddFrameListener(FramePhase::Tweens, *this);
}

TweenManager::~TweenManager() {
    _world.RemoveFrameListener(*this);
}

Tween TweenManager::Add(std::shared_ptr<TweenState> state) {
    (_advancing ? _joining : _tweens).push_back(state);
    return Tween(std::move(state));
}

int TweenManager::KillTweensOf(const void* target, bool complete) {
    std::vector<std::shared_ptr<TweenState>> matching;
    for (const auto* list : {&_tweens, &_joining}) {
        for (const auto& tween : *list) {
            if (!tween->finished && tween->hasTarget && tween->target.key == target) {
                matching.push_back(tween);
            }
        }
    }
    // Finished in a second pass: completion callbacks may add tweens to the lists walked above.
    for (const auto& tween : matching) {
        if (!tween->finished) {
            tween->Finish(complete);
        }
    }
    return static_cast<int>(matching.size());
}

int TweenManager::ActiveCount() const {
    const auto running = [](const auto& tween) { return !tween->finished; };
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), running) +
                            std::count_if(_joining.begin(), _joining.end(), running));
}

void TweenManager::OnFrame(FramePhase /*phase*/) {
    const FrameTime& time = _world.Time();
    _advancing = true;
    // Callbacks never add to or take from _tweens while it is walked (new tweens wait in _joining,
    // finished ones stay until the walk is over), so its states outlive the walk.
    for (const std::shared_ptr<TweenState>& tween : _tweens) {
        if (!tween->finished) {
            Advance(*tween, time.deltaTime, time.unscaledDeltaTime);
        }
    }
    _advancing = false;
    std::erase_if(_tweens, [](const auto& tween) { return tween->finished; });
    _tweens.insert(_tweens.end(), std::make_move_iterator(_joining.begin()),
                   std::make_move_iterator(_joining.end()));
    _joining.clear();
}

void TweenManager::Advance(TweenState& tween, float scaledDelta, float unscaledDelta) {
    if (!tween.TargetAlive()) {
        tween.finished = true;
        return;
    }
    tween.elapsed += tween.ignoreTimeScale ? unscaledDelta : scaledDelta;
    const double running = tween.elapsed - tween.delay;
    if (running + kTimeTolerance < 0.0) {
        return;
    }
    if (!tween.step) {
        tween.step = tween.begin();
    }
    if (running + kTimeTolerance >= tween.duration) {
        tween.Finish(true);
        return;
    }
    tween.step(ApplyEase(tween.ease, static_cast<float>(running / tween.duration)));
}

}  // namespace Engine
