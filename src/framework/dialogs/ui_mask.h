#pragma once

#include "platform/engine/component.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/ui/pointer_handlers.h"

namespace OrventFramework {

// The dimming layer under a dialog. Its full-screen image swallows every tap that misses the
// dialog; a dialog whose mask closes it on a tap listens to onClick.
class UIMask final : public Engine::Component, public Engine::PointerClickHandler {
  public:
    Engine::MulticastEvent<> onClick;

    void OnPointerClick(const Engine::PointerEventData& event) override;
};

}  // namespace OrventFramework
