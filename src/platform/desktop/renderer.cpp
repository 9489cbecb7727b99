#include "platform/desktop/renderer.h"

#include <epoxy/gl.h>

#include "platform/desktop/floor_frame.h"
#include "platform/desktop/font_set.h"
#include "platform/engine/camera.h"
#include "platform/engine/ui/ui_draw_list.h"
#include "platform/engine/world.h"

namespace Desktop {
namespace {

const EmojiFace* EmojiOf(const std::shared_ptr<const FontSet>& fonts) {
    return fonts ? fonts->Emoji() : nullptr;
}

glm::vec4 ClearColorOf(const Engine::Camera& camera) {
    const Engine::Color& color = camera.ClearColor();
    return {color.r, color.g, color.b, 1.0f};
}

}  // namespace

Renderer::Renderer(std::shared_ptr<const FontSet> fonts, bool boardCache)
    : _fonts(std::move(fonts)),
      _boardCache(boardCache),
      _meshes(EmojiOf(_fonts)),
      _sprites(EmojiOf(_fonts)),
      _texts(_fonts),
      _interface(_sprites, _texts) {}

void Renderer::Render(Engine::World& world, glm::ivec2 size) {
    _frame.Resize(size);
    _frame.Bind();
    const std::vector<MeshDraw> all = _meshes.Collect(world);
    const Engine::UIDrawList interface = Engine::UIDrawList::Build(world);
    DrawCameras(world, all, interface);
    for (const Engine::UIDrawCanvas& canvas : interface.canvases) {
        if (canvas.camera == nullptr) {
            _interface.Draw(canvas, _frame.Size());
        }
    }
    _texts.EndFrame();
    _sprites.CollectUnused();
}

void Renderer::DrawCameras(Engine::World& world, const std::vector<MeshDraw>& all,
                           const Engine::UIDrawList& interface) {
    const std::vector<Engine::Camera*> cameras = Engine::Camera::AllInDepthOrder(world);
    if (cameras.empty()) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (std::size_t index = 0; index < cameras.size(); ++index) {
        const Engine::Camera& camera = *cameras[index];
        const glm::mat4 viewProjection =
            RenderTarget::TopRowFirst() * camera.ProjectionMatrix() * camera.ViewMatrix();
        MeshPass::Select(camera, all, _seen);
        if (index == 0 && _boardCache) {
            _board.Draw(_meshes, viewProjection, ClearColorOf(camera), _seen, _frame);
        } else {
            if (index == 0) {
                const glm::vec4 clear = ClearColorOf(camera);
                glClearColor(clear.r, clear.g, clear.b, clear.a);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            } else {
                glClear(GL_DEPTH_BUFFER_BIT);
            }
            _meshes.Draw(viewProjection, _seen);
        }
        for (const Engine::UIDrawCanvas& canvas : interface.canvases) {
            if (canvas.camera == &camera) {
                _interface.Draw(canvas, _frame.Size());
            }
        }
    }
}

void Renderer::Present(glm::ivec2 windowSize) const {
    _frame.PresentTo(windowSize);
}

void Renderer::DrawFloor(glm::ivec2 size) {
    DrawFloorFrame(_frame, size);
}

}  // namespace Desktop
