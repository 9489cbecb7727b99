#include "game/match_burst.h"

#include "game/board_events.h"
#include "game/camera_behavior.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Varnex {

MatchBurst::MatchBurst(Engine::ParticleSystem& particles) : _particles(Engine::RefTo(particles)) {
    Engine::ParticleBurst& burst = particles.Burst();
    burst.count = ParticleCount;
    // Straight at the camera and spread wide: a ring that opens over the bar, not a fountain.
    burst.direction = {0.0f, 1.0f, 0.0f};
    burst.spreadDegrees = 80.0f;
    burst.speedMin = 4.0f;
    burst.speedMax = 8.0f;
    burst.gravity = Engine::Vector3(0.0f);
    burst.drag = 5.0f;
    burst.lifetimeMin = LifetimeSeconds * 0.6f;
    burst.lifetimeMax = LifetimeSeconds;
    burst.sizeMin = 0.22f;
    burst.sizeMax = 0.4f;
    burst.fadeFraction = 0.6f;
    // Warm and saturated, to stand out on the pale bar and board.
    burst.colors = {Engine::Color::FromBytes(255, 179, 0), Engine::Color::FromBytes(255, 87, 34),
                    Engine::Color::FromBytes(233, 30, 99)};
}

void MatchBurst::Awake() {
    _cleared = GetWorld().Service<BoardEvents>().tripleCleared.Subscribe(
        [this](const Engine::Vector3& position, int /*coins*/) { Play(position); });
}

void MatchBurst::Play(const Engine::Vector3& worldPosition) {
    if (!_particles) {
        return;
    }
    Engine::Transform& transform = _particles->GetTransform();
    transform.SetPosition(worldPosition);
    // Sized like the tiles resting in the bar, whatever the board's zoom.
    transform.SetLocalScale(Engine::Vector3(CameraBehavior::ItemInSlotScale()));
    _particles->Play();
}

}  // namespace Varnex
