/*
 * Simulates bursts of particles in world space. Play reads the object's transform once and fills
 * the list through Emit; Update then advances the particles by the world's delta time until they
 * expire. Moving or scaling the object later does not touch particles in flight, while gravity,
 * drag and fade are read from the burst at every step and so do affect them.
 */
#include "platform/engine/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace Engine {
namespace {

// A unit vector within halfAngle of +y, uniform over that cap of the sphere.
Vector3 DirectionInCone(RandomSource& random, float halfAngleRadians) {
    // The area of a band on a sphere depends only on its height, so a uniform cosine gives uniform
    // directions; a uniform angle would crowd them around the axis.
    const float cosTheta = random.Range(std::cos(halfAngleRadians), 1.0f);
    // Rounding can leave the difference slightly below zero, whose square root would be NaN.
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    return {sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
}

Vector3 RandomUnitVector(RandomSource& random) {
    return DirectionInCone(random, std::numbers::pi_v<float>);
}

// The turn that takes +y onto direction.
Quaternion FromUpTo(const Vector3& direction) {
    const float length = glm::length(direction);
    if (length <= 0.0f) {
        return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const Vector3 to = direction / length;
    const Vector3 up(0.0f, 1.0f, 0.0f);
    const Vector3 axis = glm::cross(up, to);
    const float axisLength = glm::length(axis);
    // Parallel to +y the cross product vanishes and gives no axis to normalise: straight up needs
    // no turn, straight down takes a half turn about x.
    if (axisLength < 1e-6f) {
        return to.y > 0.0f ? Quaternion(1.0f, 0.0f, 0.0f, 0.0f)
                           : glm::angleAxis(std::numbers::pi_v<float>, Vector3(1.0f, 0.0f, 0.0f));
    }
    // For direction +x the axis is -z, with sine 1 and cosine 0, so the turn is 90 degrees.
    return glm::angleAxis(std::atan2(axisLength, glm::dot(up, to)), axis / axisLength);
}

}  // namespace

void ParticleSystem::Play() {
    const Transform& transform = GetTransform();
    const Vector3 scale = glm::abs(transform.LossyScale());
    // A single factor keeps particles square under uneven scale: (1, 2, 1) gives 2.
    const float uniformScale = std::max({scale.x, scale.y, scale.z});
    const Quaternion aim = transform.Rotation() * FromUpTo(_burst.direction);
    _particles.clear();
    // A negative count would turn into a huge size in the cast.
    _particles.reserve(static_cast<std::size_t>(std::max(_burst.count, 0)));
    for (int i = 0; i < _burst.count; ++i) {
        _particles.push_back(Emit(transform.Position(), aim, uniformScale));
    }
}

void ParticleSystem::Update() {
    Simulate(GetWorld().Time().deltaTime);
}

void ParticleSystem::Simulate(float deltaSeconds) {
    // With drag 1.2 a step of 0.1 s keeps 0.88 of the velocity; the floor at 0 makes a very long
    // step stop particles instead of reversing them.
    const float keep = std::max(0.0f, 1.0f - _burst.drag * deltaSeconds);
    const float fadeFraction = std::max(_burst.fadeFraction, 0.0f);
    for (Particle& particle : _particles) {
        particle.age += deltaSeconds;
        particle.velocity =
            (particle.velocity + _burst.gravity * particle.gravityScale * deltaSeconds) * keep;
        particle.position += particle.velocity * deltaSeconds;
        particle.rotation =
            glm::angleAxis(glm::radians(particle.spinDegreesPerSecond * deltaSeconds), particle.spinAxis) *
            particle.rotation;
        const float remaining = 1.0f - particle.age / particle.lifetime;
        // With lifetime 2 and fraction 0.3, alpha is full until age 1.4 and halved at 1.7. A zero
        // fraction skips the fade, and with it the division.
        const float fade = fadeFraction > 0.0f ? std::clamp(remaining / fadeFraction, 0.0f, 1.0f) : 1.0f;
        particle.color = particle.startColor;
        particle.color.a = particle.startColor.a * fade;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

Particle ParticleSystem::Emit(const Vector3& origin, const Quaternion& aim, float scale) {
    RandomSource& random = GetWorld().Random();
    Particle particle;
    particle.position = origin;
    // The cone is built around +y, so aim has to turn the result afterwards.
    const Vector3 direction = aim * DirectionInCone(random, glm::radians(_burst.spreadDegrees));
    particle.velocity = direction * random.Range(_burst.speedMin, _burst.speedMax) * scale;
    particle.gravityScale = scale;
    particle.rotation =
        glm::angleAxis(random.Range(0.0f, 2.0f * std::numbers::pi_v<float>), RandomUnitVector(random));
    particle.spinAxis = RandomUnitVector(random);
    particle.spinDegreesPerSecond =
        random.Range(-_burst.spinMaxDegreesPerSecond, _burst.spinMaxDegreesPerSecond);
    particle.size = random.Range(_burst.sizeMin, _burst.sizeMax) * scale;
    if (!_burst.colors.empty()) {
        particle.startColor =
            _burst.colors[static_cast<std::size_t>(random.Range(0, static_cast<int>(_burst.colors.size())))];
    }
    particle.color = particle.startColor;
    // Simulate divides by the lifetime, so it must stay above zero.
    particle.lifetime = std::max(random.Range(_burst.lifetimeMin, _burst.lifetimeMax), 1e-3f);
    return particle;
}

}  // namespace Engine
