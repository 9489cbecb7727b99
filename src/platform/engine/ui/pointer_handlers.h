#pragma once

#include "platform/engine/math.h"

namespace Engine {

// One pointer's part in a press, as the event system hands it to handlers. Positions are screen
// pixels, origin bottom-left.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0.0f};
    Vector2 pressPosition{0.0f};
    // Movement since the previous event of this pointer.
    Vector2 delta{0.0f};
};

// Interfaces a component implements to take part in pointer routing. The event system looks for
// the receiver from the element under the pointer up through its parents and picks the first
// active and enabled component that implements the interface, so a handler on a panel also serves
// the images inside it.

// The press started on this element.
class PointerDownHandler {
  public:
    virtual void OnPointerDown(const PointerEventData& event) = 0;

  protected:
    ~PointerDownHandler() = default;
};

// The press that OnPointerDown saw has ended, wherever the pointer is now.
class PointerUpHandler {
  public:
    virtual void OnPointerUp(const PointerEventData& event) = 0;

  protected:
    ~PointerUpHandler() = default;
};

// Pressed and released on this element without a drag in between.
class PointerClickHandler {
  public:
    virtual void OnPointerClick(const PointerEventData& event) = 0;

  protected:
    ~PointerClickHandler() = default;
};

// The pointer moved beyond the drag threshold after a press under this element; OnDrag follows
// every move until OnEndDrag on release. OnInitializePotentialDrag comes with the press itself,
// before anyone knows whether it becomes a drag (a gliding list stops there).
class DragHandler {
  public:
    virtual void OnInitializePotentialDrag(const PointerEventData& /*event*/) {}
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
    virtual void OnDrag(const PointerEventData& event) = 0;
    virtual void OnEndDrag(const PointerEventData& event) = 0;

  protected:
    ~DragHandler() = default;
};

}  // namespace Engine
