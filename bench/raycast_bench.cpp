#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/box_collider.h"
#include "platform/engine/physics.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace {

using Engine::Ray;
using Engine::Vector3;

// Ten stacked layers of 10 x 10 turned tiles, each with its collider on a child object as the
// game's tiles have it, and rays straight down onto random points of the board.
class Board final {
  public:
    Board() {
        Engine::RandomSource& random = world.Random();
        for (int layer = 0; layer < 10; ++layer) {
            for (int cell = 0; cell < 100; ++cell) {
                Engine::GameObject& tile = world.CreateObject("Tile");
                tile.GetTransform().SetPosition({static_cast<float>(cell % 10) + 0.5f, 5.0f - layer,
                                                 static_cast<float>(cell / 10) + 0.5f});
                tile.GetTransform().SetEulerAngles(
                    {random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), 0.0f});
                tile.GetTransform().SetLocalScale(Vector3(0.9f));
                Engine::GameObject& shape = world.CreateObject("Collider", &tile.GetTransform());
                shape.SetLayer(8);
                shape.AddComponent<Engine::BoxCollider>();
            }
        }
        for (int i = 0; i < 256; ++i) {
            rays.push_back(
                {{random.Range(0.0f, 10.0f), 10.0f, random.Range(0.0f, 10.0f)}, {0.0f, -1.0f, 0.0f}});
        }
    }

    Engine::World world;
    Engine::Physics& physics = world.Service<Engine::Physics>();
    std::vector<Ray> rays;
};

void BM_RaycastAgainst1000Boxes(benchmark::State& state) {
    Board board;
    Engine::RaycastHit hit;
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            board.physics.Raycast(board.rays[next++ % board.rays.size()], 20.0f, 1 << 8, hit));
    }
}
BENCHMARK(BM_RaycastAgainst1000Boxes)->Unit(benchmark::kMicrosecond);

// The first cast of a frame also captures every collider's placement.
void BM_FirstRaycastOfAFrame(benchmark::State& state) {
    Board board;
    Engine::RaycastHit hit;
    std::size_t next = 0;
    for (auto _ : state) {
        board.physics.SyncTransforms();
        benchmark::DoNotOptimize(
            board.physics.Raycast(board.rays[next++ % board.rays.size()], 20.0f, 1 << 8, hit));
    }
}
BENCHMARK(BM_FirstRaycastOfAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
