/*
 * Plays confetti bursts in whole worlds and checks them from launch to the last particle. A helper
 * places and scales an object and gives it the component; Play fills the particle list at once,
 * and advancing the world then moves, ages and fades what is in it. Every test builds its own
 * world, so no burst carries over into the next test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/particle_system.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace {

using Engine::GameObject;
using Engine::Particle;
using Engine::ParticleSystem;
using Engine::Vector3;
using Engine::World;

ParticleSystem& AddConfetti(World& world, const Vector3& position, float scale) {
    GameObject& object = world.CreateObject("Confetti");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetLocalScale(Vector3(scale));
    return object.AddComponent<ParticleSystem>();
}

TEST(ParticleTest, BurstFliesFallsFadesAndEnds) {
    World world;
    ParticleSystem& confetti = AddConfetti(world, {0.0f, 0.0f, 3.5f}, 1.0f);
    EXPECT_FALSE(confetti.IsPlaying());
    confetti.Play();
    ASSERT_TRUE(confetti.IsPlaying());
    ASSERT_EQ(confetti.Particles().size(), 60u);
    // Copied rather than referenced, because advancing the world changes the list; the flying
    // particle is compared with these launch values.
    const Particle launched = confetti.Particles().front();
    EXPECT_EQ(launched.position, Vector3(0.0f, 0.0f, 3.5f));
    EXPECT_GT(launched.velocity.y, 0.0f);  // within 35 degrees of straight up

    world.AdvanceSeconds(0.5f);
    const Particle& flying = confetti.Particles().front();
    EXPECT_NE(flying.position, launched.position);
    EXPECT_LT(flying.velocity.y, launched.velocity.y);
    EXPECT_EQ(flying.color.a, flying.startColor.a);

    // Towards its end a particle's alpha falls; after the longest lifetime none is left.
    world.AdvanceSeconds(1.0f);
    for (const Particle& particle : confetti.Particles()) {
        if (particle.age > particle.lifetime * 0.8f) {
            EXPECT_LT(particle.color.a, particle.startColor.a);
        }
    }
    // Brings the time since Play to 0.5 + 1.0 + 1.1 = 2.6 seconds.
    world.AdvanceSeconds(1.1f);
    EXPECT_FALSE(confetti.IsPlaying());
}

// Two fresh worlds must draw the same random numbers, so the runs differ by scale alone. Doubled
// heights after ten frames also mean that the fall scales along with the launch.
TEST(ParticleTest, SameSeedGivesTheSameBurstAndScaleScalesIt) {
    std::vector<Particle> bursts[2];
    for (int run = 0; run < 2; ++run) {
        World world;
        ParticleSystem& confetti = AddConfetti(world, {0.0f, 0.0f, 0.0f}, run == 0 ? 1.0f : 2.0f);
        confetti.Play();
        world.AdvanceFrames(10);
        bursts[run] = confetti.Particles();
    }
    ASSERT_EQ(bursts[0].size(), bursts[1].size());
    for (std::size_t i = 0; i < bursts[0].size(); ++i) {
        EXPECT_NEAR(bursts[1][i].position.x, bursts[0][i].position.x * 2.0f, 1e-3f);
        EXPECT_NEAR(bursts[1][i].position.y, bursts[0][i].position.y * 2.0f, 1e-3f);
        EXPECT_FLOAT_EQ(bursts[1][i].size, bursts[0][i].size * 2.0f);
        EXPECT_EQ(bursts[1][i].color, bursts[0][i].color);
    }
}

TEST(ParticleTest, StopClearsAndPlayRestarts) {
    World world;
    ParticleSystem& confetti = AddConfetti(world, {0.0f, 0.0f, 0.0f}, 1.0f);
    confetti.Burst().count = 5;
    confetti.Play();
    confetti.Stop();
    EXPECT_FALSE(confetti.IsPlaying());
    confetti.Play();
    world.AdvanceFrames(3);
    confetti.Play();
    // Five and not ten: Play on a running system replaces its burst instead of adding to it.
    EXPECT_EQ(confetti.Particles().size(), 5u);
    EXPECT_EQ(confetti.Particles().front().age, 0.0f);
}

}  // namespace
