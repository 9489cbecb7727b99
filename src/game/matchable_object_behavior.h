#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/engine/component.h"

namespace Engine {
class MeshRenderer;
}

namespace Varnex {

class MatchableObject;
class ShakeBehavior;

// One tile: its kind, its board cell (kept while it waits in the slot bar, so it can go back to
// the same cell), whether it is free (no tile of a layer above covers it) and whether it is still
// flying to the bar. Covered tiles read as lower and darker through the material's "_Depth".
class MatchableObjectBehavior final : public Engine::Component {
  public:
    static constexpr std::string_view OverlayStrength = "_OverlayStrength";
    static constexpr std::string_view DepthShade = "_Depth";

    MatchableObjectBehavior(Engine::MeshRenderer& meshRenderer, ShakeBehavior& shakeBehavior);

    const MatchableObject* GetMatchableObject() const { return _matchableObject; }
    // Also puts the kind's picture on the tile's faces.
    void SetMatchableObject(const MatchableObject* kind);
    bool IsActive() const { return _isActive; }
    int LayerId() const { return _layerId; }
    int X() const { return _x; }
    int Y() const { return _y; }
    bool IsTransitioning() const { return _isTransitioning; }
    void SetIsTransitioning(bool transitioning) { _isTransitioning = transitioning; }

    void Init(int layerId, int x, int y);
    // Records the free flag and brings the material to its look for it (over 0.5 s when animated).
    void SetActive(bool isActive, bool withAnimation);
    // Exchanges board cells, world positions and free flags; rotation and scale stay.
    void SwapPositions(MatchableObjectBehavior& other);
    void Shake();

    // A move into the bar that has to wait until the current flight has landed.
    void SetNextTransition(std::function<void()> move) { _nextTransition = std::move(move); }
    bool HasNextTransition() const { return static_cast<bool>(_nextTransition); }
    // Runs the waiting move, if any, and forgets it.
    void RunNextTransition();
    // Stops every move, turn and scaling of the tile where it is, so a flight never lands and a
    // waiting move never runs: for tiles that leave the bar while still on their way.
    void StopTransition();

  private:
    // Sets or tweens a material float; a target already reached or being approached is left alone,
    // so recomputing the whole board after every pick costs nothing for unchanged tiles.
    void ApplyMaterialFloat(std::string_view property, float target, bool withAnimation,
                            std::optional<float>& last);

    Engine::MeshRenderer& _meshRenderer;
    ShakeBehavior& _shakeBehavior;
    const MatchableObject* _matchableObject = nullptr;
    std::function<void()> _nextTransition;
    std::optional<float> _overlayTarget;
    std::optional<float> _depthTarget;
    int _layerId = 0;
    int _x = 0;
    int _y = 0;
    bool _isActive = false;
    bool _isTransitioning = false;
};

}  // namespace Varnex
