#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ref.h"

namespace Varnex {

// A Ref to a UI element's rectangle, alive as long as the element's object.
inline Engine::Ref<Engine::RectTransform> RectRef(Engine::RectTransform& rect) {
    return Engine::Ref<Engine::RectTransform>(&rect, rect.GetGameObject().Life());
}

}  // namespace Varnex
