/*
 * Builds tile objects and hands them out by kind. Register puts Build into the resources under a
 * path, and CreateFor instantiates whatever template the kind names, falling back to Build when
 * that gives no usable tile. Either way the kind is set on the tile's behaviour before the tile is
 * returned.
 */
#include "game/tile_template.h"

#include <memory>
#include <string>

#include "framework/utility/debug.h"
#include "game/matchable_object.h"
#include "game/matchable_object_behavior.h"
#include "game/shake_behavior.h"
#include "game/upright_model.h"
#include "platform/engine/box_collider.h"
#include "platform/engine/game_object.h"
#include "platform/engine/material.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/resources.h"
#include "platform/engine/world.h"

namespace Varnex {
namespace {

// The block's sides: a warm ivory that the pictures stand out from.
constexpr Engine::Color TileColor = Engine::Color::FromBytes(255, 246, 228);
// The block is a unit square seen from above and a third of that thick.
constexpr Engine::Vector3 ColliderSize{1.0f, 0.35f, 1.0f};

}  // namespace

void TileTemplate::Register(Engine::Resources& resources, std::string_view path) {
    // An earlier registration under the path wins, so repeated calls leave it in place.
    if (!resources.HasTemplate(path)) {
        resources.RegisterTemplate(std::string(path), &TileTemplate::Build);
    }
}

Engine::GameObject& TileTemplate::Build(Engine::World& world, Engine::Transform* parent) {
    Engine::GameObject& tile = world.CreateObject("matchable", parent);
    Engine::GameObject& model = world.CreateObject(std::string(ModelName), &tile.GetTransform());
    // The layer goes on the child because the collider is there, and the tap ray is masked to this
    // layer.
    model.SetLayer(ColliderLayer);

    // Each tile has its own material: its overlay and depth shading animate on their own.
    auto material = std::make_shared<Engine::Material>();
    material->SetBaseColor(TileColor);
    material->SetFloat(MatchableObjectBehavior::OverlayStrength, 0.0f);
    material->SetFloat(MatchableObjectBehavior::DepthShade, 0.0f);
    auto& renderer = model.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Tile, std::move(material));
    model.AddComponent<Engine::BoxCollider>(Engine::Vector3(0.0f), ColliderSize);
    model.AddComponent<UprightModel>();

    // The behaviour takes the renderer and the shake by reference, so both components are made
    // before it.
    auto& shake = tile.AddComponent<ShakeBehavior>();
    tile.AddComponent<MatchableObjectBehavior>(renderer, shake);
    return tile;
}

Engine::GameObject& TileTemplate::CreateFor(Engine::World& world, const MatchableObject& kind) {
    Engine::GameObject* tile = world.GetResources().Instantiate(kind.TileTemplate());
    // Two results count as failure: no object, or an object without the tile component on its
    // root.
    if (tile == nullptr || tile->GetComponent<MatchableObjectBehavior>() == nullptr) {
        OrventFramework::Utility::Debug::LogError("TileTemplate.CreateFor." + kind.Name() + " = template \"" +
                                                  kind.TileTemplate() +
                                                  "\" gives no tile; using the standard tile");
        // An object that is no tile is destroyed before the pointer is replaced, or it would stay
        // in the world unused.
        if (tile != nullptr) {
            world.Destroy(*tile);
        }
        tile = &Build(world, nullptr);
    }
    // The component is there on both paths: checked above, or added by Build.
    tile->GetComponent<MatchableObjectBehavior>()->SetMatchableObject(&kind);
    return *tile;
}

}  // namespace Varnex
