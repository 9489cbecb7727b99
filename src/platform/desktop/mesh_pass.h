#pragma once

#include <glm/mat4x4.hpp>
#include <span>
#include <utility>
#include <vector>

#include "platform/desktop/mesh_library.h"
#include "platform/desktop/picture_atlas.h"
#include "platform/desktop/shader_program.h"
#include "platform/engine/mesh_renderer.h"

namespace Engine {
class Camera;
class World;
}  // namespace Engine

namespace Desktop {

class EmojiFace;

// One copy of a mesh to draw this frame. `source` names what it comes from between frames (its
// renderer); particles have none, as they never stand still.
struct MeshDraw {
    const void* source = nullptr;
    Engine::MeshKind kind = Engine::MeshKind::Cube;
    int layer = 0;
    MeshInstance instance;

    bool Translucent() const { return instance.color.a < 1.0f; }
    friend bool operator==(const MeshDraw&, const MeshDraw&) = default;
};

// The 3D part of a frame: gathers the world's visible mesh renderers and confetti particles and
// draws them lit, one instanced call per mesh kind, with the pictures of their materials from one
// texture array. Opaque copies go nearest first, so the depth test spares the shading of the
// tiles they cover (the costly part in software); translucent ones follow, farthest first, so
// fading tiles blend over what stands behind them.
class MeshPass final {
  public:
    explicit MeshPass(const EmojiFace* emoji);

    // Every mesh and particle of the world that would show under some camera.
    std::vector<MeshDraw> Collect(Engine::World& world);
    // Whether Collect would find anything, without readying a picture for it.
    static bool ShowsAny(Engine::World& world);
    // The draws the camera sees (by layer), in a reused buffer.
    static void Select(const Engine::Camera& camera, std::span<const MeshDraw> all,
                       std::vector<MeshDraw>& seen);
    // Draws into the bound framebuffer with depth testing; the caller has cleared it.
    void Draw(const glm::mat4& viewProjection, std::span<const MeshDraw> draws);
    // Has the pictures of meshes that are not shown yet (copies a pool keeps for the next level)
    // made in the background, and puts at most `most` of those made into the atlas: the frame
    // that first shows a level would otherwise make a score of pictures at once, half a
    // millisecond each.
    void PrepareWaitingPictures(Engine::World& world, int most);
    // Has the driver build what drawing opaque and translucent meshes into the bound framebuffer
    // takes, drawing nothing.
    void PrepareDrawing();

    int PictureGeneration() const { return _pictures.Generation(); }

  private:
    MeshInstance InstanceOf(const Engine::MeshRenderer& renderer);
    void DrawKind(Engine::MeshKind kind, bool translucent, const glm::mat4& viewProjection,
                  std::span<const MeshDraw> draws);

    ShaderProgram _shader;
    MeshLibrary _meshes;
    PictureAtlas _pictures;
    // Covered frames to skip before the waiting meshes are looked over again.
    int _framesUntilWaitingLook = 0;
    std::vector<std::pair<float, const MeshInstance*>> _order;
    std::vector<MeshInstance> _batch;
};

}  // namespace Desktop
