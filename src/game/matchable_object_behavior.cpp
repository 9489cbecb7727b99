/*
 * Keeps one tile's kind, cell and free flag, and sets its materials to match. SetActive sends two
 * material floats through ApplyMaterialFloat, which remembers the last target of each so that a
 * fade under way is not started again. The depth value is computed from the layer id, so Init has
 * to come before SetActive for the shade to fit the cell.
 */
#include "game/matchable_object_behavior.h"

#include <algorithm>
#include <utility>

#include "game/matchable_object.h"
#include "game/shake_behavior.h"
#include "platform/engine/material.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/transform.h"
#include "platform/engine/tween.h"

namespace Varnex {
namespace {

constexpr float ShadeSeconds = 0.5f;

// Covered tiles sit visibly lower and darker, the deeper the darker.
float DepthFor(bool isActive, int layerId) {
    // A covered tile gets 0.5 on layer 0 and 0.74 on layer 3; from layer 7 on the cap of 1
    // applies.
    return isActive ? 0.0f : std::min(1.0f, 0.5f + 0.08f * static_cast<float>(layerId));
}

}  // namespace

MatchableObjectBehavior::MatchableObjectBehavior(Engine::MeshRenderer& meshRenderer,
                                                 ShakeBehavior& shakeBehavior)
    : _meshRenderer(meshRenderer), _shakeBehavior(shakeBehavior) {}

void MatchableObjectBehavior::SetMatchableObject(const MatchableObject* kind) {
    _matchableObject = kind;
    if (kind == nullptr) {
        // Clearing the kind leaves the last picture on the materials.
        return;
    }
    for (const Engine::MaterialRef& material : _meshRenderer.Materials()) {
        material->SetMainTexture(kind->Picture());
    }
}

void MatchableObjectBehavior::Init(int layerId, int x, int y) {
    _layerId = layerId;
    _x = x;
    _y = y;
}

void MatchableObjectBehavior::SetActive(bool isActive, bool withAnimation) {
    _isActive = isActive;
    ApplyMaterialFloat(OverlayStrength, 0.0f, withAnimation, _overlayTarget);
    ApplyMaterialFloat(DepthShade, DepthFor(isActive, _layerId), withAnimation, _depthTarget);
}

void MatchableObjectBehavior::ApplyMaterialFloat(std::string_view property, float target, bool withAnimation,
                                                 std::optional<float>& last) {
    // Only animated calls may be skipped: an immediate one must still cut short a fade towards the
    // same target. An unset last equals no target, so the first call goes through.
    if (withAnimation && last == target) {
        return;
    }
    last = target;
    for (const Engine::MaterialRef& material : _meshRenderer.Materials()) {
        if (withAnimation) {
            Engine::Tween::MaterialFloat(*material, std::string(property), target, ShadeSeconds);
        } else {
            // A fade still running would otherwise go on writing over the value set next.
            Engine::Tween::KillTweensOf(material.get());
            material->SetFloat(property, target);
        }
    }
}

void MatchableObjectBehavior::SwapPositions(MatchableObjectBehavior& other) {
    std::swap(_layerId, other._layerId);
    std::swap(_x, other._x);
    std::swap(_y, other._y);
    // Only the flag changes hands here; the materials keep their shade until SetActive is called.
    std::swap(_isActive, other._isActive);
    const Engine::Vector3 mine = GetTransform().Position();
    GetTransform().SetPosition(other.GetTransform().Position());
    other.GetTransform().SetPosition(mine);
}

void MatchableObjectBehavior::Shake() {
    _shakeBehavior.Shake();
}

void MatchableObjectBehavior::StopTransition() {
    Engine::Tween::KillTweensOf(&GetTransform());
    _isTransitioning = false;
    _nextTransition = nullptr;
}

void MatchableObjectBehavior::RunNextTransition() {
    // The member is emptied before the call, so a move that queues another one while it runs does
    // not lose it.
    if (auto move = std::exchange(_nextTransition, nullptr)) {
        move();
    }
}

}  // namespace Varnex
