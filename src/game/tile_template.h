#pragma once

#include <string_view>

namespace Engine {
class GameObject;
class Resources;
class Transform;
class World;
}  // namespace Engine

namespace Varnex {

class MatchableObject;

// The tile object every kind's pool is filled from: a root carrying the tile component and its
// shake (the root is what the board moves, turns and scales) and a child "Model" with the
// soft-edged block showing the kind's picture and the tap collider on the tiles' physics layer.
class TileTemplate final {
  public:
    static constexpr std::string_view ModelName = "Model";
    static constexpr int ColliderLayer = 8;

    // Registers the tile builder under `path` unless something is registered there already.
    static void Register(Engine::Resources& resources, std::string_view path);
    static Engine::GameObject& Build(Engine::World& world, Engine::Transform* parent);
    // A fresh tile of the kind from its template (the standard tile when the template is unknown),
    // showing the kind's picture.
    static Engine::GameObject& CreateFor(Engine::World& world, const MatchableObject& kind);
};

}  // namespace Varnex
