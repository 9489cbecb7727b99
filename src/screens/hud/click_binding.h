#pragma once

#include <functional>

#include "platform/engine/component.h"
#include "platform/engine/multicast_event.h"

namespace Engine {
class Button;
}

namespace Varnex {

// Binds a button's click to a handler for as long as the button's object lives, the way a scene
// binds its buttons to the screens' handlers.
class ClickBinding final : public Engine::Component {
  public:
    ClickBinding(Engine::Button& button, std::function<void()> handler);

    // Adds a binding to the button's own object.
    static void Bind(Engine::Button& button, std::function<void()> handler);

  private:
    Engine::Subscription _subscription;
};

}  // namespace Varnex
