#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <span>
#include <vector>

#include "platform/desktop/pixel_rect.h"
#include "platform/engine/ui/ui_draw_list.h"

namespace Engine {
class Camera;
}

namespace Desktop {

// The frame pixels an interface element may touch, in the frame's rows. Text lines are drawn at
// their texture's size, which can reach past their boxes by up to about a line's height.
PixelRect ElementBounds(const Engine::UIDrawElement& element, glm::ivec2 size);

// A screen fading in or out over nothing but one colour (the menu leaving for a level, or giving
// way to the daily panel, over the empty board) has every layer translucent while it fades, and
// the driver blends the whole frame several times over. Drawn unfaded, its backdrop covers the
// frame as it does when the screen shows; a veil of `background` over it, at what the fade leaves
// out, then gives alpha * screen + (1 - alpha) * background, the same picture but where the
// screen's own layers overlap: those no longer show through one another as they fade, as those of
// one fading picture would not. Applies when the first canvas drawn that has elements is such a
// screen, an overlay canvas faded below full whose first element is a plain, upright rectangle
// over the whole frame and opaque unfaded, and nothing but `background` shows under the interface
// (no meshes).
void UnfadeOverBackground(Engine::UIDrawList& interface, std::span<Engine::Camera* const> cameras,
                          const Engine::Color& background, glm::ivec2 size);

// Leaves out of the interface what an opaque element drawn later hides entirely (a screen's
// backdrop over the menu, a full-screen panel over the board), so it is neither drawn nor redrawn
// when it changes behind the cover. The canvases are taken in the order they are drawn: each
// camera's, in `cameras` order, then the overlays. When an overlay element covers the whole frame,
// nothing under it shows, not even the cameras' meshes: it is left out too and its colour
// returned, for the frame to be cleared to.
std::optional<Engine::Color> DropCovered(Engine::UIDrawList& interface,
                                         std::span<Engine::Camera* const> cameras, glm::ivec2 size);

}  // namespace Desktop
