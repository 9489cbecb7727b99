#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/registered_instance.h"

namespace Engine {
class Camera;
class ParticleSystem;
}  // namespace Engine

namespace Varnex {

// The board camera: looks straight down on the board (+x right, +z up the screen), fits the
// level with a margin into the screen area the board may take (BoardFrame), and gives the board
// and the slot bar their layout numbers. Also owns the two confetti bursts of a won level at the screen's
// sides.
class CameraBehavior final : public Engine::Component, public Engine::RegisteredInstance<CameraBehavior> {
  public:
    // The camera object looks down from this height.
    static constexpr float Height = 10.0f;

    CameraBehavior(Engine::Camera& camera, Engine::ParticleSystem* leftConfetti,
                   Engine::ParticleSystem* rightConfetti);

    // Lays the view out for a board `levelSize` cells wide (the level's odd size).
    static void Init(int levelSize);
    static void ExplodeConfetti();
    static void SetPosition(const Engine::Vector3& position);

    static Engine::Camera& MainCamera();
    // Half the board area's width in world units; the board stands centred on x = HalfWidth.
    static float HalfWidth() { return Instance()._halfWidth; }
    // The uniform scale of a tile resting in the slot bar, which fits it to its slot.
    static float ItemInSlotScale() { return Instance()._itemInSlotScale; }
    static Engine::ParticleSystem* LeftConfetti() { return Instance()._leftConfetti.Get(); }
    static Engine::ParticleSystem* RightConfetti() { return Instance()._rightConfetti.Get(); }

  protected:
    void Awake() override;

  private:
    void LayOut(int levelSize);

    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<Engine::ParticleSystem> _leftConfetti;
    Engine::Ref<Engine::ParticleSystem> _rightConfetti;
    float _halfWidth = 0.5f;
    float _itemInSlotScale = 0.1f;
};

}  // namespace Varnex
