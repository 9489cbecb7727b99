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

// Leaves out of the interface what an opaque element drawn later hides entirely (a screen's
// backdrop over the menu, a full-screen panel over the board), so it is neither drawn nor redrawn
// when it changes behind the cover. The canvases are taken in the order they are drawn: each
// camera's, in `cameras` order, then the overlays. When an overlay element covers the whole frame,
// nothing under it shows, not even the cameras' meshes: it is left out too and its colour
// returned, for the frame to be cleared to.
std::optional<Engine::Color> DropCovered(Engine::UIDrawList& interface,
                                         std::span<Engine::Camera* const> cameras, glm::ivec2 size);

}  // namespace Desktop
