/*
 * Subscribes a handler to a button's click and keeps the subscription in a component on that
 * button's object, which ties their lifetimes together.
 */
#include "screens/hud/click_binding.h"

#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/ui/button.h"

namespace Varnex {

ClickBinding::ClickBinding(Engine::Button& button, std::function<void()> handler)
    : _subscription(button.onClick.Subscribe(std::move(handler))) {}

void ClickBinding::Bind(Engine::Button& button, std::function<void()> handler) {
    button.GetGameObject().AddComponent<ClickBinding>(button, std::move(handler));
}

}  // namespace Varnex
