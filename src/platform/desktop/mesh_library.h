#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstddef>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <span>

#include "platform/engine/mesh_renderer.h"

namespace Desktop {

// What each drawn copy of a mesh needs: where it is, its material colour (straight alpha), and
// its shading parameters: x how far it is blended towards the dark overlay ("_OverlayStrength"),
// y which layer of the picture atlas it shows (-1: none), z how deep under other tiles it sits
// ("_Depth", darkening it), w unused.
struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    glm::vec4 params{0.0f, -1.0f, 0.0f, 0.0f};

    friend bool operator==(const MeshInstance&, const MeshInstance&) = default;
};

// The geometry of every mesh kind, made in code, each in a vertex array set up for instanced
// drawing: per-vertex position, normal, texture coordinate and face style; per-instance the
// fields of MeshInstance from the shared instance buffer.
//
// Face styles the mesh shader knows: 0 a side (material colour, lit), 1 the tile's picture face
// (rounded soft-edged face with a bevel gradient, the picture inset), 2 a plain picture face.
class MeshLibrary final {
  public:
    MeshLibrary();
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    // One instanced draw of `instances` copies of the kind's mesh.
    void Draw(Engine::MeshKind kind, std::span<const MeshInstance> instances);

    // The tile block's height: a unit square seen from above, this thick.
    static constexpr float kTileThickness = 0.35f;

  private:
    struct Mesh {
        GLuint vertexArray = 0;
        GLuint vertexBuffer = 0;
        GLsizei vertexCount = 0;
    };

    void Build(Mesh& mesh, std::span<const float> vertices);

    std::array<Mesh, 3> _meshes;
    GLuint _instanceBuffer = 0;
    std::size_t _instanceCapacity = 0;
};

}  // namespace Desktop
