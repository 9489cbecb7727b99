#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/world.h"

namespace {

// Most of a game's components have no frame hook: interface elements, pooled tiles.
class Idle final : public Engine::Component {};

class Ticking final : public Engine::Component {
  protected:
    void Update() override { benchmark::DoNotOptimize(++_frames); }

  private:
    int _frames = 0;
};

// One frame of a world whose objects hold two idle components each and one in a hundred also a
// component with an Update: the frame should cost what the few that have hooks do.
void BM_FrameOfMostlyIdleObjects(benchmark::State& state) {
    const auto objects = static_cast<int>(state.range(0));
    Engine::World world;
    for (int i = 0; i < objects; ++i) {
        Engine::GameObject& object = world.CreateObject("Object " + std::to_string(i));
        object.AddComponent<Idle>();
        object.AddComponent<Idle>();
        if (i % 100 == 0) {
            object.AddComponent<Ticking>();
        }
    }
    world.AdvanceFrames(2);
    for (auto _ : state) {
        world.Tick(1.0f / 60.0f);
    }
    state.counters["per_object"] = benchmark::Counter(
        objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfMostlyIdleObjects)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
