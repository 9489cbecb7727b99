/*
 * Turns three shapes into triangle lists and draws many copies of one with a single GL call. Box
 * and Quad build the vertices on the CPU through AddQuad, and Build uploads them once and records
 * the attribute layout in a vertex array. The instance buffer is shared by the three vertex
 * arrays, so it must exist before Build runs, and Draw overwrites its start on each call that has
 * copies. A GL context must be current from construction to destruction.
 */
#include "platform/desktop/mesh_library.h"

#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace Desktop {
namespace {

// Must match both what AddQuad appends per vertex and the attribute sizes in Build, as the stride
// and the vertex count derive from it.
constexpr int kFloatsPerVertex = 9;  // position 3, normal 3, uv 2, face style 1

// Appends a quad as two triangles wound so their cross product points along `normal`. Corners
// go bottom-left, bottom-right, top-right, top-left of the picture; uv (0,0) is its top-left.
void AddQuad(std::vector<float>& out, const std::array<glm::vec3, 4>& corners, const glm::vec3& normal,
             float style) {
    const std::array<glm::vec2, 4> uv = {glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0), glm::vec2(0, 0)};
    // Corners come in picture order, which may wind either way. For the box's top, (2x, 0, 0)
    // cross (2x, 0, 2z) is (0, -4xz, 0), against +y, so the reversed order is taken. MeshPass
    // culls the back faces of boxes, so a wrong winding would make a face vanish.
    const bool alongNormal =
        glm::dot(glm::cross(corners[1] - corners[0], corners[2] - corners[0]), normal) > 0.0f;
    const std::array<int, 6> order =
        alongNormal ? std::array<int, 6>{0, 1, 2, 0, 2, 3} : std::array<int, 6>{0, 2, 1, 0, 3, 2};
    for (int index : order) {
        const auto i = static_cast<std::size_t>(index);
        out.insert(out.end(), {corners[i].x, corners[i].y, corners[i].z, normal.x, normal.y, normal.z,
                               uv[i].x, uv[i].y, style});
    }
}

// A box centred on the origin. Seen from above (+y) with +z up the screen, the top face's picture
// stands upright; `topStyle` and `sideStyle` pick the face styles.
std::vector<float> Box(const glm::vec3& half, float topStyle, float sideStyle) {
    const float x = half.x, y = half.y, z = half.z;
    std::vector<float> out;
    AddQuad(out, {glm::vec3(-x, y, -z), glm::vec3(x, y, -z), glm::vec3(x, y, z), glm::vec3(-x, y, z)},
            {0, 1, 0}, topStyle);
    // The underside takes the top's style only if the sides have one: the tile (1, 0) gets 0
    // below, the cube (2, 2) gets 2.
    AddQuad(out, {glm::vec3(-x, -y, z), glm::vec3(x, -y, z), glm::vec3(x, -y, -z), glm::vec3(-x, -y, -z)},
            {0, -1, 0}, sideStyle == 0.0f ? 0.0f : topStyle);
    AddQuad(out, {glm::vec3(-x, -y, -z), glm::vec3(x, -y, -z), glm::vec3(x, y, -z), glm::vec3(-x, y, -z)},
            {0, 0, -1}, sideStyle);
    AddQuad(out, {glm::vec3(x, -y, z), glm::vec3(-x, -y, z), glm::vec3(-x, y, z), glm::vec3(x, y, z)},
            {0, 0, 1}, sideStyle);
    AddQuad(out, {glm::vec3(-x, -y, z), glm::vec3(-x, -y, -z), glm::vec3(-x, y, -z), glm::vec3(-x, y, z)},
            {-1, 0, 0}, sideStyle);
    AddQuad(out, {glm::vec3(x, -y, -z), glm::vec3(x, -y, z), glm::vec3(x, y, z), glm::vec3(x, y, -z)},
            {1, 0, 0}, sideStyle);
    return out;
}

std::vector<float> Quad() {
    std::vector<float> out;
    // Faces local -z; both sides are drawn, as a quad has no inside.
    AddQuad(out,
            {glm::vec3(-0.5f, -0.5f, 0), glm::vec3(0.5f, -0.5f, 0), glm::vec3(0.5f, 0.5f, 0),
             glm::vec3(-0.5f, 0.5f, 0)},
            {0, 0, -1}, 2.0f);
    return out;
}

void InstanceAttribute(GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    // Records whichever buffer is bound to GL_ARRAY_BUFFER, so the instance buffer must be bound
    // before this is called.
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          reinterpret_cast<const void*>(offset));
    // Advances the attribute once per copy instead of once per vertex.
    glVertexAttribDivisor(location, 1);
}

}  // namespace

MeshLibrary::MeshLibrary() {
    glGenBuffers(1, &_instanceBuffer);
    // Box takes half extents: 0.175 up and down makes the tile 0.35 thick.
    Build(_meshes[static_cast<std::size_t>(Engine::MeshKind::Tile)],
          Box({0.5f, kTileThickness * 0.5f, 0.5f}, 1.0f, 0.0f));
    Build(_meshes[static_cast<std::size_t>(Engine::MeshKind::Cube)], Box(glm::vec3(0.5f), 2.0f, 2.0f));
    Build(_meshes[static_cast<std::size_t>(Engine::MeshKind::Quad)], Quad());
}

MeshLibrary::~MeshLibrary() {
    for (Mesh& mesh : _meshes) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
    }
    glDeleteBuffers(1, &_instanceBuffer);
}

// Meant to run once per mesh: a second call would overwrite the GL names and leak the first
// objects.
void MeshLibrary::Build(Mesh& mesh, std::span<const float> vertices) {
    glGenVertexArrays(1, &mesh.vertexArray);
    glBindVertexArray(mesh.vertexArray);
    glGenBuffers(1, &mesh.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    const GLint sizes[] = {3, 3, 2, 1};
    std::size_t offset = 0;
    for (GLuint location = 0; location < 4; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, sizes[location], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        // Counted in floats: 0, 3, 6 and 8, which become byte offsets 0, 12, 24 and 32 within a
        // stride of 36.
        offset += static_cast<std::size_t>(sizes[location]);
    }
    // Attributes 0 to 3 stay on the vertex buffer, as each kept the buffer bound when its pointer
    // was set.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // A mat4 attribute takes one location per column, so the model fills 4 to 7 and the colour
    // follows at 8.
    for (GLuint column = 0; column < 4; ++column) {
        InstanceAttribute(4 + column, 4, offsetof(MeshInstance, model) + column * sizeof(glm::vec4));
    }
    InstanceAttribute(8, 4, offsetof(MeshInstance, color));
    InstanceAttribute(9, 4, offsetof(MeshInstance, params));
    mesh.vertexCount = static_cast<GLsizei>(vertices.size() / kFloatsPerVertex);
    glBindVertexArray(0);
}

void MeshLibrary::Draw(Engine::MeshKind kind, std::span<const MeshInstance> instances) {
    if (instances.empty()) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    // Room for twice the need spares a reallocation whenever the count rises a little: 10 copies
    // reserve 20, and only a 21st grows the buffer again. The buffer keeps its name, so the vertex
    // arrays need no new setup.
    if (instances.size() > _instanceCapacity) {
        _instanceCapacity = instances.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity * sizeof(MeshInstance)),
                     nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(instances.size_bytes()), instances.data());
    const Mesh& mesh = _meshes[static_cast<std::size_t>(kind)];
    glBindVertexArray(mesh.vertexArray);
    glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.vertexCount, static_cast<GLsizei>(instances.size()));
    glBindVertexArray(0);
}

}  // namespace Desktop
