#pragma once

#include "platform/engine/multicast_event.h"
#include "platform/engine/ui/pointer_handlers.h"
#include "platform/engine/ui/selectable.h"

namespace Engine {

// A pressable control: onClick is raised when a press that started on the button is released on
// it, without a drag in between, while the button is interactable.
class Button final : public Selectable,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler {
  public:
    MulticastEvent<> onClick;

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace Engine
