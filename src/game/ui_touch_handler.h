#pragma once

#include "game/tile_template.h"
#include "platform/engine/component.h"
#include "platform/engine/ui/pointer_handlers.h"

namespace Varnex {

// The board's tap receiver: an element stretched over the board on the HUD canvas, so it hears
// presses only while the HUD takes input. The nearest tile collider under the finger decides
// which tile is taken, so any part of a lower tile showing between the tiles above can be taken.
class UITouchHandler final : public Engine::Component, public Engine::PointerDownHandler {
  public:
    static constexpr float MaxDistance = 20.0f;
    static constexpr int TileLayerMask = 1 << TileTemplate::ColliderLayer;

    void OnPointerDown(const Engine::PointerEventData& event) override;
};

}  // namespace Varnex
