#pragma once

#include <glm/vec2.hpp>

namespace Desktop {

class RenderTarget;

// The floor of a frame on this machine: the offscreen `frame` resized to `size`, cleared and
// copied to the window, which is what every frame drawn offscreen costs at the least. The caller
// swaps.
void DrawFloorFrame(RenderTarget& frame, glm::ivec2 size);

// A bare program's run, to tell the game's own memory from what the window system, the driver and
// two framebuffers take anyway: opens a window of `size`, draws `frames` floor frames and prints
// their mean and 99th percentile and the peak resident memory on one line. Then it draws one
// shaded triangle, the floor frames again, and prints the peak once more on a second line: what
// the driver's shader compiler adds to any program that draws with a shader. The exit status: 0,
// or 1 when no window opens.
int RunBareFloor(glm::ivec2 size, int frames);

}  // namespace Desktop
