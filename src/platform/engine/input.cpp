/*
 * Turns the events pushed since the last frame into this frame's input, which then stays fixed
 * until the next BeginFrame.
 */
#include "platform/engine/input.h"

namespace Engine {

void Input::BeginFrame() {
    _pointers = std::move(_pendingPointers);
    _pendingPointers.clear();
    _keysDown.clear();
    _keysUp.clear();
    for (KeyCode key : _pendingKeysDown) {
        _keysDown.insert(key);
        _keysHeld.insert(key);
    }
    // Applied after the presses, so a key pressed and released between two frames reports both
    // GetKeyDown and GetKeyUp but is not held.
    for (KeyCode key : _pendingKeysUp) {
        _keysUp.insert(key);
        _keysHeld.erase(key);
    }
    _pendingKeysDown.clear();
    _pendingKeysUp.clear();
    _text = std::move(_pendingText);
    _pendingText.clear();
    for (const PointerEvent& event : _pointers) {
        _pointerPosition = event.position;
        if (event.kind == PointerEvent::Kind::Press) {
            _pointerHeld = true;
        } else if (event.kind == PointerEvent::Kind::Release) {
            _pointerHeld = false;
        }
    }
}

}  // namespace Engine
