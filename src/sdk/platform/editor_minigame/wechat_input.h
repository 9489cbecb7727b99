#pragma once

#include "platform/engine/component.h"
#include "platform/engine/ui/pointer_handlers.h"

namespace OrventSDK {

// Opens the WeChat host's keyboard for the text input it sits on when clicked, and lets it go
// when the pointer leaves. Without a host the engine's own text input takes the keys, so both
// handlers do nothing.
class WeChatInput final : public Engine::Component, public Engine::PointerClickHandler {
  public:
    void OnPointerClick(const Engine::PointerEventData& event) override;
    void OnPointerExit(const Engine::PointerEventData& event);
};

}  // namespace OrventSDK
