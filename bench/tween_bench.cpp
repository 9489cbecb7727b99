#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/transform.h"
#include "platform/engine/tween.h"
#include "platform/engine/world.h"

namespace {

using Engine::Ease;
using Engine::Tween;
using Engine::Vector3;

// One frame of a busy board: twice as many active objects as tweens, every other object moving
// under a tween that outlasts the measurement.
void BM_FrameWithTweens(benchmark::State& state) {
    const auto tweens = static_cast<int>(state.range(0));
    Engine::World world;
    for (int i = 0; i < 2 * tweens; ++i) {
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
    state.counters["per_tween"] = benchmark::Counter(
        tweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithTweens)->Arg(500)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
