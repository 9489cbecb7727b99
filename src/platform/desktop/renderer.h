#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "platform/desktop/board_cache.h"
#include "platform/desktop/frame_damage.h"
#include "platform/desktop/mesh_pass.h"
#include "platform/desktop/render_target.h"
#include "platform/desktop/text_texture_cache.h"
#include "platform/desktop/texture_cache.h"
#include "platform/desktop/ui_pass.h"

namespace Engine {
class World;
struct UIDrawList;
}  // namespace Engine

namespace Desktop {

class FontSet;

// Draws the world as it stands into an offscreen frame: each camera in depth order (the first
// clears to its colour, later ones only clear depth, so an interface camera draws over the board)
// with its meshes and confetti and then its camera canvases, and the overlay canvases over all.
// With the board cache on, the first camera's still meshes come from a board image drawn once.
// The frame is kept from one frame to the next and only the regions where something changed are
// drawn again; a frame in which nothing changed draws nothing. Interface elements an opaque one
// hides entirely are left out; under a full-screen one the cameras are not drawn at all and the
// frame is cleared to its colour instead of filled with it (a screen fading over the empty board
// is drawn unfaded under a veil of the board's colour, so that its backdrop covers the frame as
// when it shows), and the pictures of meshes waiting out of sight (the copies a pool keeps for
// the next level) are readied meanwhile, a few a frame: the frame that first shows a level would
// otherwise make a score of them at once.
class Renderer final {
  public:
    Renderer(std::shared_ptr<const FontSet> fonts, bool boardCache);

    // Renders one frame of `size` pixels; the frame stays bound for reading (screenshots).
    void Render(Engine::World& world, glm::ivec2 size);
    // Copies the rendered frame to the window's framebuffer.
    void Present(glm::ivec2 windowSize) const;
    // The least a frame can do: clears the offscreen frame and copies it to the window.
    void DrawFloor(glm::ivec2 size);
    // Has the driver build its code for drawing meshes into the frame, drawing nothing: a
    // software driver builds it on the first draw, which would otherwise fall in a frame of the
    // menu or a level's first frame. The frame must have been rendered once.
    void PrepareMeshDrawing();

    const BoardCache& Board() const { return _board; }
    const MeshPass& Meshes() const { return _meshes; }

  private:
    std::vector<CameraView> ViewsOf(Engine::World& world, const std::vector<Engine::Camera*>& cameras);
    void DrawRegion(const std::vector<Engine::Camera*>& cameras, std::span<const CameraView> views,
                    const Engine::UIDrawList& interface, const PixelRect& region);

    // Holds the emoji face the picture caches point to for as long as they live.
    std::shared_ptr<const FontSet> _fonts;
    bool _boardCache;
    MeshPass _meshes;
    TextureCache _sprites;
    TextTextureCache _texts;
    UiPass _interface;
    RenderTarget _frame;
    BoardCache _board;
    FrameDamage _damage;
    // What the frame is cleared to when no camera draws: black, or a full-screen cover's colour.
    glm::vec4 _background{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace Desktop
