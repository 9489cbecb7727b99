/*
 * Draws the bar as world meshes that copy the placement of UI rectangles. Awake makes one mesh for
 * the panel and one for each slot, and LateUpdate then puts every mesh behind its rectangle and
 * matches its size and visibility. The meshes are objects of their own, so nothing about the
 * canvas reaches them except through this copying.
 */
#include "screens/hud/slot_bar_backdrop.h"

#include <memory>
#include <utility>

#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/material.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/canvas_group.h"
#include "platform/engine/world.h"

namespace Varnex {
namespace {

// World units behind the markers' plane (away from the camera), and the pieces' thickness.
constexpr float PlateDepth = 0.75f;
// Smaller than PlateDepth, so the cells lie 0.15 units nearer the camera than the plate and show
// in front of it.
constexpr float CellDepth = 0.6f;
constexpr float PlateThickness = 0.1f;
constexpr float CellThickness = 0.08f;
// The group's alpha does not fade the meshes; they are switched fully on above this value and off
// at or below it.
constexpr float HiddenAlpha = 0.01f;

const Engine::Color PlateColor = Engine::Color::FromBytes(121, 85, 72);
const Engine::Color CellColor = Engine::Color::FromBytes(255, 243, 224);

}  // namespace

// The canvas, group and rectangles are kept as plain references and pointers, so they must outlive
// this component.
SlotBarBackdrop::SlotBarBackdrop(Engine::Canvas& canvas, Engine::CanvasGroup& group,
                                 Engine::RectTransform& panel, std::vector<Engine::RectTransform*> slots)
    : _canvas(canvas), _group(group), _panel(panel), _slots(std::move(slots)) {}

void SlotBarBackdrop::Awake() {
    AddPiece(_panel, PlateColor, PlateDepth, PlateThickness);
    for (Engine::RectTransform* slot : _slots) {
        AddPiece(*slot, CellColor, CellDepth, CellThickness);
    }
}

void SlotBarBackdrop::AddPiece(Engine::RectTransform& rect, const Engine::Color& color, float depth,
                               float thickness) {
    Engine::GameObject& object = GetWorld().CreateObject(rect.GetGameObject().Name() + " Backdrop");
    auto material = std::make_shared<Engine::Material>();
    material->SetBaseColor(color);
    object.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Tile, material);
    _pieces.push_back({&rect, Engine::RefTo(object), depth, thickness});
}

void SlotBarBackdrop::LateUpdate() {
    const bool visible = _canvas.IsActiveAndEnabled() && _group.Alpha() > HiddenAlpha;
    for (const Piece& piece : _pieces) {
        Follow(piece, visible);
    }
}

void SlotBarBackdrop::Follow(const Piece& piece, bool visible) const {
    // The mesh can be gone before this component, and the canvas may have no camera; either way
    // the piece is left as it was.
    Engine::GameObject* object = piece.mesh.Get();
    const Engine::Camera* camera = _canvas.RenderCamera();
    if (object == nullptr || camera == nullptr) {
        return;
    }
    object->GetComponent<Engine::MeshRenderer>()->SetVisible(visible &&
                                                             piece.rect->GetGameObject().ActiveInHierarchy());
    Engine::Transform* mesh = &object->GetTransform();
    // Corner 0 is shared by both edges: corner 3 lies along the width and corner 1 along the
    // height. Corners 0 and 2 are therefore opposite, and their midpoint is the centre.
    const auto corners = piece.rect->WorldCorners();
    const Engine::Vector3 right = corners[3] - corners[0];
    const Engine::Vector3 up = corners[1] - corners[0];
    const Engine::Vector3 away = camera->GetTransform().Rotation() * Engine::Vector3(0.0f, 0.0f, 1.0f);
    // The block's thickness runs along its local y, which is turned to face the camera; its width
    // and depth follow the rectangle.
    const glm::mat3 axes(glm::normalize(right), -away, glm::normalize(up));
    mesh->SetPosition((corners[0] + corners[2]) * 0.5f + away * piece.depth);
    // The cast needs perpendicular unit axes in a right-handed order, which holds for a rectangle
    // facing the camera: right crossed with -away gives up.
    mesh->SetRotation(glm::quat_cast(axes));
    mesh->SetLocalScale({glm::length(right), piece.thickness, glm::length(up)});
}

}  // namespace Varnex
