#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/world.h"

namespace TestSupport {

// A press and release at a screen point through the world's input path, one frame each.
inline void TapAt(Engine::World& world, const Engine::Vector2& point) {
    world.GetInput().PushPointer({Engine::PointerEvent::Kind::Press, 0, point});
    world.Tick(1.0f / 60.0f);
    world.GetInput().PushPointer({Engine::PointerEvent::Kind::Release, 0, point});
    world.Tick(1.0f / 60.0f);
}

// A tap on the centre of a UI element.
inline void Tap(const Engine::GameObject& element) {
    const auto* canvas = element.GetComponentInParent<Engine::Canvas>();
    TapAt(element.GetWorld(), canvas->WorldToScreenPoint(element.GetTransform().Position()));
}

}  // namespace TestSupport
