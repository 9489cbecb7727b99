/*
 * Stops the group's running tweens before starting a new one on its alpha; the group is captured
 * by reference and must outlive the fade.
 */
#include "screens/menu/group_fade.h"

#include "platform/engine/ui/canvas_group.h"

namespace Varnex {

Engine::Tween FadeGroup(Engine::CanvasGroup& group, float alpha, float seconds) {
    Engine::Tween::KillTweensOf(&group);
    return Engine::Tween::To<float>(
        Engine::TweenTarget::Of(group), [&group] { return group.Alpha(); },
        [&group](const float& value) { group.SetAlpha(value); }, alpha, seconds);
}

}  // namespace Varnex
