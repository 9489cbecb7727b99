#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace Engine {

// Screen positions are in pixels of the drawable area with the origin at the bottom-left corner,
// y growing upwards; the desktop runtime converts from the window's top-left coordinates.
struct PointerEvent {
    enum class Kind { Press, Move, Release };
    Kind kind = Kind::Press;
    int pointerId = 0;
    Vector2 position{0.0f};
};

enum class KeyCode {
    Unknown,
    Escape,
    Back,  // the Android back button; the desktop maps its AC Back key here
    Return,
    Backspace,
    Delete,
    Tab,
    Space,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

// What the player did since the previous frame, and which keys are held. The runtime pushes
// events between frames; the world makes them this frame's input at the start of Tick.
class Input final {
  public:
    void PushPointer(const PointerEvent& event) { _pendingPointers.push_back(event); }
    void PushKeyDown(KeyCode key) { _pendingKeysDown.push_back(key); }
    void PushKeyUp(KeyCode key) { _pendingKeysUp.push_back(key); }
    void PushText(std::string utf8) { _pendingText += utf8; }

    // This frame's events, in the order they happened.
    const std::vector<PointerEvent>& PointerEvents() const { return _pointers; }
    bool GetKeyDown(KeyCode key) const { return _keysDown.contains(key); }
    bool GetKey(KeyCode key) const { return _keysHeld.contains(key); }
    bool GetKeyUp(KeyCode key) const { return _keysUp.contains(key); }
    const std::string& TextTyped() const { return _text; }
    bool PointerHeld() const { return _pointerHeld; }
    const Vector2& PointerPosition() const { return _pointerPosition; }

    // Called by the world once per frame before anything reads input.
    void BeginFrame();

  private:
    std::vector<PointerEvent> _pendingPointers;
    std::vector<KeyCode> _pendingKeysDown;
    std::vector<KeyCode> _pendingKeysUp;
    std::string _pendingText;

    std::vector<PointerEvent> _pointers;
    std::set<KeyCode> _keysDown;
    std::set<KeyCode> _keysUp;
    std::set<KeyCode> _keysHeld;
    std::string _text;
    bool _pointerHeld = false;
    Vector2 _pointerPosition{0.0f};
};

}  // namespace Engine
