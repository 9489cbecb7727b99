#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/engine/ease.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace Engine {

class Material;
class Transform;
class World;
struct TweenState;

// The values a tween can interpolate.
template <class V>
concept Tweenable =
    std::same_as<V, float> || std::same_as<V, Vector2> || std::same_as<V, Vector3> || std::same_as<V, Color>;

// Anything with a colour behind GetColor/SetColor and a life (UI images and texts, for one).
template <class T>
concept Colored = requires(T& object, const Color& color) {
    { object.GetColor() } -> std::convertible_to<Color>;
    object.SetColor(color);
    object.Life();
};

// What a tween animates: the key KillTweensOf matches, and the life that stops the tween silently
// once the object is destroyed. The tween shares the life token (not the object), so telling
// whether the target still lives is a plain read on every frame.
struct TweenTarget {
    const void* key = nullptr;
    std::shared_ptr<const LifeToken> life;

    // Game objects, components and materials.
    template <class T>
    requires requires(const T& object) { object.Life(); }
    static TweenTarget Of(const T& object) { return {&object, object.Life().lock()}; }
    // Keyed by the transform itself, alive as long as its object.
    static TweenTarget Of(const Transform& transform);
};

// A handle to a running animation of some value towards an end value over a duration of game
// time. Tweens start advancing in the frame they are created (in the world's tween phase), read
// their start value when their delay has passed, and on their last frame set exactly the end
// value before the completion callback runs. Configure right after creation:
//     Tween::Move(transform, target, 0.4f).SetEase(Ease::SineInOut).OnComplete([] { ... });
// An empty handle (default-constructed) ignores every call.
class Tween final {
  public:
    Tween() = default;

    // Transforms: world or local position, Euler angles in degrees (each angle interpolated on
    // its own, so a turn to (720, 0, 0) spins twice), and scale.
    static Tween Move(Transform& transform, const Vector3& to, float duration);
    static Tween MoveLocal(Transform& transform, const Vector3& to, float duration);
    static Tween Rotate(Transform& transform, const Vector3& eulerTo, float duration);
    static Tween RotateLocal(Transform& transform, const Vector3& eulerTo, float duration);
    static Tween Scale(Transform& transform, const Vector3& to, float duration);
    static Tween Scale(Transform& transform, float uniformTo, float duration);

    // A named float property of a material.
    static Tween MaterialFloat(Material& material, std::string property, float to, float duration);

    // Any property behind a getter and a setter (a colour, an anchored position, a fill amount):
    // the getter gives the start value, the setter receives every step.
    template <Tweenable V>
    static Tween To(TweenTarget target, std::function<V()> get, std::function<void(const V&)> set,
                    const V& to, float duration);
    // The alpha of anything that exposes a colour; the other channels are left as they are.
    static Tween Fade(TweenTarget target, std::function<Color()> get, std::function<void(const Color&)> set,
                      float alphaTo, float duration);

    template <Colored T>
    static Tween ColorTo(T& target, const Color& to, float duration) {
        return To<Color>(
            TweenTarget::Of(target), [&target] { return Color(target.GetColor()); },
            [&target](const Color& color) { target.SetColor(color); }, to, duration);
    }
    template <Colored T>
    static Tween Fade(T& target, float alphaTo, float duration) {
        return Fade(
            TweenTarget::Of(target), [&target] { return Color(target.GetColor()); },
            [&target](const Color& color) { target.SetColor(color); }, alphaTo, duration);
    }

    // A plain value from `from` to `to`, handed to the setter every step; it has no target.
    template <Tweenable V>
    static Tween Value(const V& from, const V& to, float duration,
                       std::function<void(const std::type_identity_t<V>&)> set);

    // Stops every tween of the target (matched by TweenTarget::key, e.g. &transform or &image),
    // completing each first when `complete` is set. Answers how many were stopped.
    static int KillTweensOf(const void* target, bool complete = false);

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Runs on unscaled time, so it keeps moving while the game's time scale is 0.
    Tween& SetIgnoreTimeScale(bool ignore = true);
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween where it is; with `complete`, sets the end value and runs the callback first.
    void Kill(bool complete = false);
    // Waiting for its delay or running; false once finished, killed or stopped with its target.
    bool IsActive() const;
    float Duration() const;

  private:
    explicit Tween(std::shared_ptr<TweenState> state) : _state(std::move(state)) {}
    friend class TweenManager;

    std::shared_ptr<TweenState> _state;
};

}  // namespace Engine
