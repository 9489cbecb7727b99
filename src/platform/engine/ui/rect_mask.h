#pragma once

#include "platform/engine/component.h"

namespace Engine {

// Clips everything below its element to the element's rectangle, for drawing and for the
// pointer alike; the viewport of a scroll view carries one.
class RectMask final : public Component {};

}  // namespace Engine
