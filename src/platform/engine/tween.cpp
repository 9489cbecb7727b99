/*
 * Builds tweens and the handles that configure them. The factories all end in Launch, which packs
 * a getter, a setter and an end value into a TweenState and adds it to the world's TweenManager.
 * Each frame the manager adds to the elapsed time, calls begin once the delay has passed, and then
 * feeds eased fractions to the step function that begin returned. Handle and manager share one
 * state, so settings made through the handle reach a tween that is already queued.
 */
#include "platform/engine/tween.h"

#include <optional>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/material.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween_manager.h"
#include "platform/engine/world.h"

namespace Engine {
namespace {

float Interpolate(float from, float to, float t) {
    // Written so that t = 1 gives exactly `to`.
    return from * (1.0f - t) + to * t;
}

template <class V>
requires std::same_as<V, Vector2> || std::same_as<V, Vector3> V Interpolate(const V& from, const V& to,
                                                                            float t) {
    return from * (1.0f - t) + to * t;
}

Color Interpolate(const Color& from, const Color& to, float t) {
    return {Interpolate(from.r, to.r, t), Interpolate(from.g, to.g, t), Interpolate(from.b, to.b, t),
            Interpolate(from.a, to.a, t)};
}

// A tween from whatever `get` answers when it starts to `to`.
template <class V>
Tween Launch(World& world, std::optional<TweenTarget> target, std::function<V()> get,
             std::function<void(const V&)> set, const V& to, float duration) {
    auto state = std::make_shared<TweenState>();
    // Without a target the state counts as alive for good, and KillTweensOf cannot match it.
    if (target) {
        state->target = std::move(*target);
        state->hasTarget = true;
    }
    state->duration = duration;
    // Two stages keep the start value late: the getter runs when begin is called, not here, and
    // its answer is then fixed in the returned step function. From 2 to 6, a step at 0.25 sets 3.
    state->begin = [get = std::move(get), set = std::move(set), to]() -> std::function<void(float)> {
        return [from = get(), set, to](float t) { set(Interpolate(from, to, t)); };
    };
    return world.Service<TweenManager>().Add(std::move(state));
}

World& WorldOf(const Transform& transform) {
    return transform.GetGameObject().GetWorld();
}

}  // namespace

// The key is the transform's address, while the life token comes from its game object. If that
// life is already over, lock gives null and the tween ends at its first advance without touching
// the transform.
TweenTarget TweenTarget::Of(const Transform& transform) {
    return {&transform, transform.GetGameObject().Life().lock()};
}

// The lambdas hold a bare reference to the transform. The manager and Finish check the life token
// before running them, so the target must be given along with them.
Tween Tween::Move(Transform& transform, const Vector3& to, float duration) {
    return Launch<Vector3>(
        WorldOf(transform), TweenTarget::Of(transform), [&transform] { return transform.Position(); },
        [&transform](const Vector3& v) { transform.SetPosition(v); }, to, duration);
}

Tween Tween::MoveLocal(Transform& transform, const Vector3& to, float duration) {
    return Launch<Vector3>(
        WorldOf(transform), TweenTarget::Of(transform), [&transform] { return transform.LocalPosition(); },
        [&transform](const Vector3& v) { transform.SetLocalPosition(v); }, to, duration);
}

// The start angles are read back from a quaternion, which keeps no count of full turns: a rotation
// set earlier as 720 degrees starts out like 0. The end angles are used as given.
Tween Tween::Rotate(Transform& transform, const Vector3& eulerTo, float duration) {
    return Launch<Vector3>(
        WorldOf(transform), TweenTarget::Of(transform), [&transform] { return transform.EulerAngles(); },
        [&transform](const Vector3& v) { transform.SetEulerAngles(v); }, eulerTo, duration);
}

Tween Tween::RotateLocal(Transform& transform, const Vector3& eulerTo, float duration) {
    return Launch<Vector3>(
        WorldOf(transform), TweenTarget::Of(transform), [&transform] { return transform.LocalEulerAngles(); },
        [&transform](const Vector3& v) { transform.SetLocalEulerAngles(v); }, eulerTo, duration);
}

Tween Tween::Scale(Transform& transform, const Vector3& to, float duration) {
    return Launch<Vector3>(
        WorldOf(transform), TweenTarget::Of(transform), [&transform] { return transform.LocalScale(); },
        [&transform](const Vector3& v) { transform.SetLocalScale(v); }, to, duration);
}

Tween Tween::Scale(Transform& transform, float uniformTo, float duration) {
    return Scale(transform, Vector3(uniformTo), duration);
}

// Each closure keeps its own copy of the property name, since the parameter is gone by the time
// they run.
Tween Tween::MaterialFloat(Material& material, std::string property, float to, float duration) {
    return Launch<float>(
        World::Current(), TweenTarget::Of(material),
        [&material, property] { return material.GetFloat(property); },
        [&material, property](const float& v) { material.SetFloat(property, v); }, to, duration);
}

template <Tweenable V>
Tween Tween::To(TweenTarget target, std::function<V()> get, std::function<void(const V&)> set, const V& to,
                float duration) {
    return Launch<V>(World::Current(), std::move(target), std::move(get), std::move(set), to, duration);
}

Tween Tween::Fade(TweenTarget target, std::function<Color()> get, std::function<void(const Color&)> set,
                  float alphaTo, float duration) {
    return Launch<float>(
        World::Current(), std::move(target), [get] { return get().a; },
        [get, set](const float& alpha) {
            // The colour is read afresh on every step, so changes made to red, green or blue
            // during the fade survive. Only alpha is interpolated from its starting value.
            Color color = get();
            color.a = alpha;
            set(color);
        },
        alphaTo, duration);
}

template <Tweenable V>
Tween Tween::Value(const V& from, const V& to, float duration,
                   std::function<void(const std::type_identity_t<V>&)> set) {
    // The getter merely returns the captured start value. With no target, no object's death stops
    // this tween, so whatever the setter refers to must outlive it or the handle must be used to
    // kill it.
    return Launch<V>(
        World::Current(), std::nullopt, [from] { return from; }, std::move(set), to, duration);
}

// Asking must not require a world or a manager: if either is absent there are no tweens to stop,
// and the answer is 0.
int Tween::KillTweensOf(const void* target, bool complete) {
    if (!World::HasCurrent()) {
        return 0;
    }
    auto* manager = World::Current().FindService<TweenManager>();
    return manager == nullptr ? 0 : manager->KillTweensOf(target, complete);
}

Tween& Tween::SetEase(Ease ease) {
    if (_state) {
        _state->ease = ease;
    }
    return *this;
}

// The delay comes on top of the duration: a delay of 0.5 and a duration of 0.4 end at 0.9 seconds.
// It is counted on the same clock as the tween itself.
Tween& Tween::SetDelay(float seconds) {
    if (_state) {
        _state->delay = seconds;
    }
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    if (_state) {
        _state->ignoreTimeScale = ignore;
    }
    return *this;
}

// Holds a single callback, so a second call replaces the first.
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (_state) {
        _state->onComplete = std::move(callback);
    }
    return *this;
}

// Finish marks the state finished before it runs the callback, so a Kill from inside that callback
// does nothing. Completing a tween that is still in its delay reads the start value and jumps
// straight to the end.
void Tween::Kill(bool complete) {
    if (_state && !_state->finished) {
        _state->Finish(complete);
    }
}

bool Tween::IsActive() const {
    return _state && !_state->finished;
}

float Tween::Duration() const {
    return _state ? _state->duration : 0.0f;
}

// The bodies of To and Value are in this source file, so other files can link only against the
// types instantiated here. A type added to Tweenable needs a line below and an Interpolate
// overload above.
#define VARNEX_TWEENABLE(V)                                                                               \
    template Tween Tween::To<V>(TweenTarget, std::function<V()>, std::function<void(const V&)>, const V&, \
                                float);                                                                   \
    template Tween Tween::Value<V>(const V&, const V&, float, std::function<void(const V&)>);
VARNEX_TWEENABLE(float)
VARNEX_TWEENABLE(Vector2)
VARNEX_TWEENABLE(Vector3)
VARNEX_TWEENABLE(Color)
#undef VARNEX_TWEENABLE

}  // namespace Engine
