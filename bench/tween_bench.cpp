#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"

namespace {

using Engine::Ease;
using Engine::Tween;
using Engine::Vector3;

// One frame of a busy board: 1,000 active objects, 500 of them moving under tweens that outlast
// the measurement.
void BM_FrameWith1000ObjectsAnd500Tweens(benchmark::State& state) {
    Engine::World world;
    for (int i = 0; i < 1000; ++i) {
        Engine::Transform& transform = world.CreateObject("Tile " + std::to_string(i)).GetTransform();
        if (i % 2 == 0) {
            Tween::Move(transform, Vector3(static_cast<float>(i), 5.0f, 3.0f), 1.0e6f)
                .SetEase(Ease::SineInOut);
        }
    }
    world.Tick(1.0f / 60.0f);
    for (auto _ : state) {
        world.Tick(1.0f / 60.0f);
    }
}
BENCHMARK(BM_FrameWith1000ObjectsAnd500Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
