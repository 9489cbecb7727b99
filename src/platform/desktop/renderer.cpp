/*
 * Draws a world into an offscreen frame that keeps its pixels between calls, and copies it to the
 * window on request. Render gathers cameras and interface, removes what a full-screen cover hides,
 * and asks the damage tracker which regions differ from the last frame; DrawRegion then redraws
 * just those. Anything that writes to the frame by another route must therefore invalidate the
 * tracker. Cameras and their views are parallel lists and must stay in step.
 */
#include "platform/desktop/renderer.h"

#include <epoxy/gl.h>

#include "platform/desktop/floor_frame.h"
#include "platform/desktop/font_set.h"
#include "platform/desktop/interface_cover.h"
#include "platform/engine/camera.h"
#include "platform/engine/ui/ui_draw_list.h"
#include "platform/engine/world.h"

namespace Desktop {
namespace {

// Each picture made in the background costs its upload, about a tenth of a millisecond.
constexpr int kPicturesPreparedPerFrame = 2;

// The pointer is borrowed from the font set, which must outlive its users; without fonts it is
// null.
const EmojiFace* EmojiOf(const std::shared_ptr<const FontSet>& fonts) {
    return fonts ? fonts->Emoji() : nullptr;
}

glm::vec4 ClearColorOf(const Engine::Camera& camera) {
    const Engine::Color& color = camera.ClearColor();
    return {color.r, color.g, color.b, 1.0f};
}

// A clear obeys the scissor test, so inside DrawRegion it touches one region. With the colour-only
// framebuffer bound, the depth bit has no effect.
void ClearTo(const glm::vec4& color) {
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

}  // namespace

// The other members are built from the stored fonts, as the parameter has been moved from by then.
// Members initialise in declaration order, so the fonts must be declared before them.
Renderer::Renderer(std::shared_ptr<const FontSet> fonts, bool boardCache)
    : _fonts(std::move(fonts)),
      _boardCache(boardCache),
      _meshes(EmojiOf(_fonts)),
      _sprites(EmojiOf(_fonts)),
      _texts(_fonts),
      _interface(_sprites, _texts) {}

void Renderer::Render(Engine::World& world, glm::ivec2 size) {
    _frame.Resize(size);
    std::vector<Engine::Camera*> cameras = Engine::Camera::AllInDepthOrder(world);
    Engine::UIDrawList interface = Engine::UIDrawList::Build(world);
    if (cameras.empty() || !MeshPass::ShowsAny(world)) {
        const Engine::Color under = cameras.empty() ? Engine::Color::Black() : cameras.front()->ClearColor();
        UnfadeOverBackground(interface, cameras, under, _frame.Size());
    }
    // Under a full-screen cover the cameras are not drawn at all, and the board image is left as
    // it was until they show again.
    const std::optional<Engine::Color> cover = DropCovered(interface, cameras, _frame.Size());
    // With no cameras there are no views, which skips the board update and sends DrawRegion down
    // its flat background path.
    if (cover) {
        cameras.clear();
    }
    _background = cover ? glm::vec4(cover->r, cover->g, cover->b, 1.0f) : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    const std::vector<CameraView> views = ViewsOf(world, cameras);
    // The cached board image stands for the first camera alone; later cameras draw their meshes
    // directly over it.
    if (_boardCache && !views.empty()) {
        _board.Update(_meshes, views[0].viewProjection, views[0].clearColor, views[0].draws, _frame.Size());
    }
    const std::vector<PixelRect> regions = _damage.Update(_frame.Size(), _background, views, interface);
    _frame.Bind();
    // Done before the early return below, so pictures keep arriving while a still cover leaves
    // nothing to redraw.
    if (cover) {
        _meshes.PrepareWaitingPictures(world, kPicturesPreparedPerFrame);
    }
    if (regions.empty()) {
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    for (const PixelRect& region : regions) {
        DrawRegion(cameras, views, interface, region);
    }
    // Blits obey the scissor test too, so leaving it on would cut Present down to the last region.
    glDisable(GL_SCISSOR_TEST);
    _damage.RedrawNextFrame(_interface.TakeScaledText());
    _texts.EndFrame();
    _sprites.CollectUnused();
}

void Renderer::PrepareMeshDrawing() {
    _frame.Bind();
    _meshes.PrepareDrawing();
}

// Gives one view per camera in the same order, which DrawRegion relies on to index both lists. The
// meshes are collected once and then selected for each camera.
std::vector<CameraView> Renderer::ViewsOf(Engine::World& world, const std::vector<Engine::Camera*>& cameras) {
    if (cameras.empty()) {
        return {};
    }
    const std::vector<MeshDraw> all = _meshes.Collect(world);
    std::vector<CameraView> views;
    for (const Engine::Camera* camera : cameras) {
        CameraView& view = views.emplace_back();
        // The flip stands leftmost so that it applies last, in clip space.
        view.viewProjection = RenderTarget::TopRowFirst() * camera->ProjectionMatrix() * camera->ViewMatrix();
        view.clearColor = ClearColorOf(*camera);
        MeshPass::Select(*camera, all, view.draws);
    }
    return views;
}

void Renderer::DrawRegion(const std::vector<Engine::Camera*>& cameras, std::span<const CameraView> views,
                          const Engine::UIDrawList& interface, const PixelRect& region) {
    glScissor(region.x, region.y, region.width, region.height);
    if (cameras.empty()) {
        _frame.BindColorOnly();
        ClearTo(_background);
    }
    for (std::size_t index = 0; index < cameras.size(); ++index) {
        const CameraView& view = views[index];
        _frame.Bind();
        if (index == 0 && _boardCache) {
            _board.Compose(_meshes, view.viewProjection, _frame, region);
        } else {
            if (index == 0) {
                ClearTo(view.clearColor);
            } else {
                // The colour stays, so this camera draws over the earlier ones; their depths go,
                // or they could hide its meshes.
                glClear(GL_DEPTH_BUFFER_BIT);
            }
            _meshes.Draw(view.viewProjection, view.draws);
        }
        // A camera's canvases follow its meshes and precede the next camera, whose meshes can
        // therefore cover them.
        _frame.BindColorOnly();
        for (const Engine::UIDrawCanvas& canvas : interface.canvases) {
            if (canvas.camera == cameras[index]) {
                _interface.Draw(canvas, _frame.Size(), region);
            }
        }
    }
    // Canvases tied to no camera come last, on top of the rest. Both paths above leave the
    // colour-only framebuffer bound for them.
    for (const Engine::UIDrawCanvas& canvas : interface.canvases) {
        if (canvas.camera == nullptr) {
            _interface.Draw(canvas, _frame.Size(), region);
        }
    }
}

void Renderer::Present(glm::ivec2 windowSize) const {
    _frame.PresentTo(windowSize);
}

void Renderer::DrawFloor(glm::ivec2 size) {
    DrawFloorFrame(_frame, size);
    // The floor was drawn without the tracker knowing; otherwise the next Render could keep its
    // pixels as if they were its own.
    _damage.Invalidate();
}

}  // namespace Desktop
