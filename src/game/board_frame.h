#pragma once

#include <functional>

#include "platform/engine/rect_transform.h"
#include "platform/engine/world.h"

namespace Varnex {

// Where on the screen the board may lie (world.Service<BoardFrame>()). The HUD knows what its top
// bar, slot bar and tool buttons take and answers for it; without a HUD the board has the whole
// screen. The board camera fits every level into this area.
class BoardFrame final : public Engine::WorldService {
  public:
    struct Layout {
        // Screen pixels, origin at the bottom-left.
        Engine::Rect area;
        // The width of a tile resting in a slot of the bar.
        float tileInSlotPixels = 0.0f;
    };
    using Source = std::function<Layout()>;

    explicit BoardFrame(Engine::World& world) : _world(world) {}

    // A null source gives the board the whole screen back.
    void SetSource(Source source) { _source = std::move(source); }
    Layout Current() const;

  private:
    Engine::World& _world;
    Source _source;
};

}  // namespace Varnex
