#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/multicast_event.h"
#include "platform/engine/ref.h"

namespace Engine {
class ParticleSystem;
}

namespace Varnex {

// The short burst a triple vanishes with: a puff of small bright squares where the triple's middle
// tile stood in the bar, from the engine's particle system, so it costs one draw of a few dozen
// particles on the board's pass.
class MatchBurst final : public Engine::Component {
  public:
    static constexpr int ParticleCount = 28;
    static constexpr float LifetimeSeconds = 0.45f;

    explicit MatchBurst(Engine::ParticleSystem& particles);

    // Plays the burst centred on `worldPosition`.
    void Play(const Engine::Vector3& worldPosition);

  protected:
    void Awake() override;

  private:
    Engine::Ref<Engine::ParticleSystem> _particles;
    Engine::Subscription _cleared;
};

}  // namespace Varnex
