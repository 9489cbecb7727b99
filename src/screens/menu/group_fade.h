#pragma once

#include "platform/engine/tween.h"

namespace Engine {
class CanvasGroup;
}

namespace Varnex {

// Fades a canvas group's alpha to `alpha` over `seconds` of game time, replacing any fade of the
// same group that is still running, so a screen that turns back mid-fade never ends half-seen.
Engine::Tween FadeGroup(Engine::CanvasGroup& group, float alpha, float seconds);

}  // namespace Varnex
