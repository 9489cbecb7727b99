#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

#include "platform/desktop/mesh_pass.h"
#include "platform/desktop/pixel_rect.h"
#include "platform/engine/ui/ui_draw_list.h"

namespace Desktop {

// What one camera draws in a frame: its matrices, the colour it clears to and the meshes it sees.
struct CameraView {
    glm::mat4 viewProjection{1.0f};
    glm::vec4 clearColor{0.0f};
    std::vector<MeshDraw> draws;
};

// Where a frame differs from the one drawn before it, so the frame can be kept and only those
// pixels drawn again. A pixel shows what the meshes and interface elements over it make of it, in
// their order; when that list of things, each as it looks, is the same as last frame's, so is the
// pixel. So the regions are the bounds, before and after, of every mesh and element that changed,
// came or went (with lists of different lengths, of all between the common start and end). A
// change of size, cameras or canvases, or regions covering much of the frame, mean the whole frame.
class FrameDamage final {
  public:
    // Past this many separate regions, the closest are joined. Each region costs a pass over
    // what meets it, so small moving pictures apart from each other (a drifting pattern) are
    // cheaper drawn apart than inside one rectangle around them all.
    static constexpr std::size_t kMostRegions = 24;
    // Above this share of the frame, one full redraw costs less than several partial ones.
    static constexpr float kMostPartialShare = 0.6f;

    // The next frame is drawn whole (its pixels were changed behind this tracker's back).
    void Invalidate() { _valid = false; }
    // The next frame draws these again, whatever changes: what they show now is a stand-in (a text
    // line drawn scaled while its size changes).
    void RedrawNextFrame(std::span<const PixelRect> regions) {
        _next.insert(_next.end(), regions.begin(), regions.end());
    }
    // The regions of this frame to draw, remembering it as the last one: none when nothing
    // changed, the whole frame when much did.
    // `background` is what the frame is cleared to under the cameras.
    std::vector<PixelRect> Update(glm::ivec2 size, const glm::vec4& background, std::vector<CameraView> views,
                                  const Engine::UIDrawList& interface);

  private:
    struct CanvasKey {
        const Engine::Canvas* canvas = nullptr;
        const Engine::Camera* camera = nullptr;
        friend bool operator==(const CanvasKey&, const CanvasKey&) = default;
    };

    bool SameScene(glm::ivec2 size, const glm::vec4& background, std::span<const CameraView> views,
                   std::span<const CanvasKey> canvases) const;

    bool _valid = false;
    glm::ivec2 _size{0};
    glm::vec4 _background{0.0f};
    std::vector<CameraView> _views;
    std::vector<CanvasKey> _canvases;
    std::vector<Engine::UIDrawElement> _elements;
    std::vector<PixelRect> _next;
};

}  // namespace Desktop
