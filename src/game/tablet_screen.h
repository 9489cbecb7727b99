#pragma once

#include "platform/engine/math.h"
#include "platform/engine/world.h"

namespace Varnex {

// The game lays its screens out for a portrait phone (`reference`, 1080 x 1920 unless a canvas says
// otherwise); a screen noticeably wider than that in proportion is a tablet, which gets wider
// margins around the board and menus that fit the height.
bool IsTabletScreen(const Engine::ScreenInfo& screen, const Engine::Vector2& reference = {1080.0f, 1920.0f});

}  // namespace Varnex
