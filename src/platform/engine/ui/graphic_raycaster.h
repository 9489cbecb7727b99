#pragma once

#include "platform/engine/component.h"

namespace Engine {

// The input receiver of the canvas on the same object: while it is active and enabled the event
// system can hit that canvas's elements (and those of nested canvases without a receiver of their
// own); disabled, presses pass through the canvas to whatever lies below it.
class GraphicRaycaster final : public Component {};

}  // namespace Engine
