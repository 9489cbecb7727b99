#pragma once

#include "platform/engine/world.h"

namespace Varnex {

// The game lays its screens out for a 1080 x 1920 portrait phone; a screen noticeably wider than
// that in proportion (a tablet) gets wider margins around the board.
bool IsTabletScreen(const Engine::ScreenInfo& screen);

}  // namespace Varnex
