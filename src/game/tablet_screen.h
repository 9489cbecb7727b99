#pragma once

#include "platform/engine/math.h"
#include "platform/engine/world.h"

namespace Engine {
class CanvasScaler;
}

namespace Varnex {

// The game lays its screens out for a portrait phone (`reference`, 1080 x 1920 unless a canvas says
// otherwise); a screen noticeably wider than that in proportion is a tablet, which fits its
// screens to the height. A landscape window shows the phone layout in a portrait column, so it is
// no tablet.
bool IsTabletScreen(const Engine::ScreenInfo& screen, const Engine::Vector2& reference = {1080.0f, 1920.0f});

// Makes a screen's canvas fit the height on a tablet, so a layout made for the phone's height
// stays whole; on a phone it keeps following the width.
void FitTabletCanvas(Engine::CanvasScaler& scaler);

}  // namespace Varnex
