#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace Engine {

// One live particle, in world space.
struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 spinAxis{0.0f, 0.0f, 1.0f};
    float spinDegreesPerSecond = 0.0f;
    // The emitting object's scale at launch, which gravity is scaled by.
    float gravityScale = 1.0f;
    // Edge length of the particle's square.
    float size = 0.1f;
    // The colour drawn now: the particle's colour with its alpha faded towards the end of its life.
    Color color;
    Color startColor;
    float age = 0.0f;
    float lifetime = 1.0f;
};

// How a burst looks. Distances, speeds, sizes and gravity are scaled by the object's scale, so a
// bigger effect object gives a proportionally bigger burst.
struct ParticleBurst {
    int count = 60;
    // Launch direction in the object's local space, spread in a cone of this half-angle around it.
    Vector3 direction{0.0f, 1.0f, 0.0f};
    float spreadDegrees = 35.0f;
    float speedMin = 6.0f;
    float speedMax = 12.0f;
    // Acceleration along the world axes.
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    // Fraction of the velocity lost per second, so confetti drifts rather than flies.
    float drag = 1.2f;
    float lifetimeMin = 1.5f;
    float lifetimeMax = 2.5f;
    float sizeMin = 0.15f;
    float sizeMax = 0.3f;
    float spinMaxDegreesPerSecond = 720.0f;
    // The last fraction of a particle's life over which its alpha falls to 0.
    float fadeFraction = 0.3f;
    // Each particle takes one of these at random.
    std::vector<Color> colors{Color::FromBytes(255, 82, 82), Color::FromBytes(255, 196, 0),
                              Color::FromBytes(64, 196, 255), Color::FromBytes(105, 240, 174),
                              Color::FromBytes(224, 64, 251)};
};

// A confetti burst of coloured squares simulated on game time, so tests and the renderer see the
// same particles. Draws from the world's random source.
class ParticleSystem final : public Component {
  public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleBurst burst) : _burst(std::move(burst)) {}

    ParticleBurst& Burst() { return _burst; }
    const ParticleBurst& Burst() const { return _burst; }

    // Emits a fresh burst from the object's current place, replacing any particles still alive.
    void Play();
    // Removes every particle at once.
    void Stop() { _particles.clear(); }
    bool IsPlaying() const { return !_particles.empty(); }
    const std::vector<Particle>& Particles() const { return _particles; }

  private:
    void Update() override;
    void Simulate(float deltaSeconds);
    Particle Emit(const Vector3& origin, const Quaternion& aim, float scale);

    ParticleBurst _burst;
    std::vector<Particle> _particles;
};

}  // namespace Engine
