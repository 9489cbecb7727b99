/*
 * Turns routed pointer events into pressed state and onClick; interactability is tested again at
 * the click, since it can change mid-press.
 */
#include "platform/engine/ui/button.h"

namespace Engine {

void Button::OnPointerDown(const PointerEventData& /*event*/) {
    SetPressed(IsInteractable());
}

void Button::OnPointerUp(const PointerEventData& /*event*/) {
    SetPressed(false);
}

void Button::OnPointerClick(const PointerEventData& /*event*/) {
    if (IsInteractable()) {
        onClick.Raise();
    }
}

}  // namespace Engine
