#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/material.h"

namespace Engine {

// The shapes the renderer knows how to draw, each one unit across, centred on the object.
enum class MeshKind {
    Tile,  // the rounded tile block, its picture on the top face
    Cube,
    Quad,  // a flat square in the local x-y plane, facing local -z
};

// Draws its object's mesh with its materials at the object's world transform. Data only: the
// desktop renderer reads it each frame; a renderer with no material draws in plain white.
class MeshRenderer final : public Component {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshKind kind, MaterialRef material = nullptr);

    MeshKind Kind() const { return _kind; }
    void SetKind(MeshKind kind) { _kind = kind; }

    // Drawn only while visible and active and enabled.
    bool Visible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }

    // The first material, or null.
    Material* GetMaterial() const;
    void SetMaterial(MaterialRef material);
    const std::vector<MaterialRef>& Materials() const { return _materials; }
    void SetMaterials(std::vector<MaterialRef> materials) { _materials = std::move(materials); }

  private:
    MeshKind _kind = MeshKind::Cube;
    std::vector<MaterialRef> _materials;
    bool _visible = true;
};

}  // namespace Engine
