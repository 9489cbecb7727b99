/*
 * Animates a dialog's uniform scale, up from zero on show and back to zero on close, through one
 * tween that Play replaces each time.
 */
#include "framework/dialogs/dialog_show_hide_scale_anim.h"

#include <utility>

#include "framework/dialogs/dialog_fix.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

namespace OrventFramework {

void DialogShowHideScaleAnim::ShowWithAnim(std::function<void()> ac) {
    const DialogFix* fix = GetGameObject().GetComponent<DialogFix>();
    // Kept for CloseWithAnim, which shrinks from this same scale.
    _oldScale = fix != nullptr ? DialogFix::GetScale() : 1.0f;
    Play(0.0f, _oldScale, DurationIn(), _showEase, std::move(ac));
}

void DialogShowHideScaleAnim::CloseWithAnim(std::function<void()> ac) {
    Play(_oldScale, 0.0f, DurationOut(), _hideEase, std::move(ac));
}

void DialogShowHideScaleAnim::OnDestroy() {
    _twn.Kill();
}

void DialogShowHideScaleAnim::Play(float from, float to, float duration, Engine::Ease ease,
                                   std::function<void()> ac) {
    Engine::Transform& transform = GetTransform();
    // Applied at once, so the dialog does not appear at its old size before the tween's first
    // step.
    transform.SetLocalScale(Engine::Vector3(from));
    // Stops a running tween first; otherwise two would write the same transform.
    _twn.Kill();
    _twn = Engine::Tween::Scale(transform, to, duration).SetEase(ease).OnComplete([ac = std::move(ac)] {
        if (ac) {
            ac();
        }
    });
}

}  // namespace OrventFramework
