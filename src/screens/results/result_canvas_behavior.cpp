/*
 * Runs the opening and closing of both end-of-level screens. Opening resets the elements to
 * nothing, fades the backdrop in, then grows the elements and turns input on; closing cuts input
 * at once and switches the canvas off only after the fade out. Both directions use the same
 * backdrop tween target, so each one stops the other's fade before starting its own. Delayed steps
 * go through the world's scheduler together with the screen's life.
 */
#include "screens/results/result_canvas_behavior.h"

#include <string>
#include <utility>

#include "framework/utility/debug.h"
#include "game/audio_controller.h"
#include "game/game_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/world.h"
#include "screens/hud/game_canvas_behavior.h"
#include "screens/menu/screen_adverts.h"

namespace Varnex {
namespace {

constexpr float FadeSeconds = 0.5f;
constexpr float ScaleSeconds = 0.5f;
constexpr float HeldBackSeconds = 1.0f;

// Starts from the group's current alpha, so a fade that replaces a half-finished one continues
// from where that stood. The lambdas hold the group by reference, so it has to outlive the tween.
Engine::Tween FadeTo(Engine::CanvasGroup& group, float to) {
    return Engine::Tween::To<float>(
        Engine::TweenTarget::Of(group), [&group] { return group.Alpha(); },
        [&group](const float& alpha) { group.SetAlpha(alpha); }, to, FadeSeconds);
}

}  // namespace

ResultCanvasBehavior::ResultCanvasBehavior(Parts parts) : _parts(std::move(parts)) {}

bool ResultCanvasBehavior::IsShown() const {
    return _parts.canvas.Enabled();
}

void ResultCanvasBehavior::ShowScreen(std::string_view sound, std::string_view logLine) {
    // The board stays under the screen: taps there must not reach it while the screen is up, nor
    // while the level it leads to is being built.
    if (GameCanvasBehavior::HasInstance()) {
        GameCanvasBehavior::SetRaycasterEnabled(false);
    }
    _parts.canvas.SetEnabled(true);
    ScaleElements(0.0f);
    // A closing fade still in progress would otherwise finish later and switch off the canvas that
    // was just opened.
    Engine::Tween::KillTweensOf(&_parts.backCanvasGroup);
    _parts.backCanvasGroup.GetGameObject().SetActive(true);
    _parts.backCanvasGroup.SetAlpha(0.0f);
    FadeTo(_parts.backCanvasGroup, 1.0f).OnComplete([this] {
        for (Engine::Transform* element : _parts.animatedElements) {
            Engine::Tween::Scale(*element, 1.0f, ScaleSeconds).SetEase(Engine::Ease::SineInOut);
        }
        // Input comes on when the fade ends at 0.5 seconds, as the elements begin to grow; they
        // reach full size at about 1 second, which is also when the held-back group appears.
        _parts.raycaster.SetEnabled(true);
    });
    GetWorld().Service<AudioController>().PlaySound(sound);
    _parts.heldBackGroup.SetActive(false);
    After(HeldBackSeconds, [this] { InvokeShowUI(); });
    OrventFramework::Utility::Debug::LogError(logLine);
}

void ResultCanvasBehavior::HideScreen() {
    for (Engine::Transform* element : _parts.animatedElements) {
        Engine::Tween::Scale(*element, 0.0f, ScaleSeconds).SetEase(Engine::Ease::SineInOut);
    }
    // Input goes off before the fade out, so a second press cannot start another way out of the
    // screen.
    _parts.raycaster.SetEnabled(false);
    // Stops an opening fade whose completion would grow the elements and turn input on again.
    Engine::Tween::KillTweensOf(&_parts.backCanvasGroup);
    FadeTo(_parts.backCanvasGroup, 0.0f).OnComplete([this] {
        _parts.backCanvasGroup.GetGameObject().SetActive(false);
        _parts.canvas.SetEnabled(false);
    });
}

void ResultCanvasBehavior::After(float seconds, std::function<void()> step) {
    GetWorld().GetScheduler().Delay(seconds, std::move(step), Life());
}

void ResultCanvasBehavior::ScaleElements(float to) {
    for (Engine::Transform* element : _parts.animatedElements) {
        Engine::Tween::KillTweensOf(element);
        element->SetLocalScale(Engine::Vector3(to));
    }
}

void ResultCanvasBehavior::InvokeShowUI() {
    _parts.heldBackGroup.SetActive(true);
}

void ResultCanvasBehavior::AskForInterstitial() {
    // Passes the current level id plus one, so id 4 is reported as 5.
    ScreenAdverts::FinishInterstitial(GameController::CurrentLevelId() + 1);
}

}  // namespace Varnex
