#pragma once

#include "platform/engine/component.h"

namespace OrventSDK {

// Hands the WeChat host the touches on its object once the object is created. Without a host the
// engine's own input routing serves the game, so the component does nothing.
class WeChatTouch final : public Engine::Component {};

}  // namespace OrventSDK
