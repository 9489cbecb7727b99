/*
 * Leaves the list empty when the single material given is null, so GetMaterial then returns null.
 */
#include "platform/engine/mesh_renderer.h"

namespace Engine {

MeshRenderer::MeshRenderer(MeshKind kind, MaterialRef material) : _kind(kind) {
    if (material) {
        _materials.push_back(std::move(material));
    }
}

Material* MeshRenderer::GetMaterial() const {
    return _materials.empty() ? nullptr : _materials.front().get();
}

// Replaces the whole list, including further materials given through SetMaterials.
void MeshRenderer::SetMaterial(MaterialRef material) {
    _materials.clear();
    if (material) {
        _materials.push_back(std::move(material));
    }
}

}  // namespace Engine
