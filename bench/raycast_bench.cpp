#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/engine/box_collider.h"
#include "platform/engine/physics.h"
#include "platform/engine/rect_transform.h"
#include "platform/engine/transform.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/graphic_raycaster.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/world.h"

namespace {

using Engine::Ray;
using Engine::Vector3;

constexpr int kLayers = 10;
constexpr float kRayLength = 20.0f;
constexpr int kTileMask = 1 << 8;

// Ten stacked layers of side x side turned tiles (about `colliders` in all), each with its
// collider on a child object as the game's tiles have it, and rays straight down onto random
// points of the board.
class Board final {
  public:
    explicit Board(int colliders)
        : side(std::max(1, static_cast<int>(std::lround(std::sqrt(colliders / double(kLayers)))))) {
        Engine::RandomSource& random = world.Random();
        for (int layer = 0; layer < kLayers; ++layer) {
            for (int cell = 0; cell < side * side; ++cell) {
                Engine::GameObject& tile = world.CreateObject("Tile");
                tile.GetTransform().SetPosition({static_cast<float>(cell % side) + 0.5f,
                                                 5.0f - static_cast<float>(layer),
                                                 static_cast<float>(cell / side) + 0.5f});
                tile.GetTransform().SetEulerAngles(
                    {random.Range(0.0f, 360.0f), random.Range(0.0f, 360.0f), 0.0f});
                tile.GetTransform().SetLocalScale(Vector3(0.9f));
                Engine::GameObject& shape = world.CreateObject("Collider", &tile.GetTransform());
                shape.SetLayer(8);
                shape.AddComponent<Engine::BoxCollider>();
                tiles.push_back(&tile.GetTransform());
            }
        }
        const auto extent = static_cast<float>(side);
        for (int i = 0; i < 256; ++i) {
            rays.push_back(
                {{random.Range(0.0f, extent), 10.0f, random.Range(0.0f, extent)}, {0.0f, -1.0f, 0.0f}});
        }
    }

    bool Cast(std::size_t index) {
        Engine::RaycastHit hit;
        return physics.Raycast(rays[index % rays.size()], kRayLength, kTileMask, hit);
    }

    // Nudges a tile back and forth, so each call is a real move.
    void Nudge(std::size_t index, std::size_t round) {
        Engine::Transform& tile = *tiles[index % tiles.size()];
        const Vector3 step(0.0f, (round % 2 == 0) ? 0.01f : -0.01f, 0.0f);
        tile.SetPosition(tile.Position() + step);
    }

    void Report(benchmark::State& state) const {
        const auto colliders = static_cast<double>(tiles.size());
        state.counters["colliders"] = colliders;
        state.counters["per_collider"] = benchmark::Counter(
            colliders, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }

    const int side;
    Engine::World world;
    Engine::Physics& physics = world.Service<Engine::Physics>();
    std::vector<Engine::Transform*> tiles;
    std::vector<Ray> rays;
};

void BoardSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);
}

// Casts with nothing moved since the last one (the bot's look over every free tile).
void BM_WarmRaycast(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)));
    board.Cast(0);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.Cast(next++));
    }
    board.Report(state);
}
BENCHMARK(BM_WarmRaycast)->Apply(BoardSizes);

// A tap: the tiles flying to the bar (three) moved since the last cast, then one cast.
void BM_TapRaycast(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)));
    board.Cast(0);
    std::size_t next = 0;
    for (auto _ : state) {
        for (std::size_t tile = 0; tile < 3; ++tile) {
            board.Nudge(tile * 97, next);
        }
        benchmark::DoNotOptimize(board.Cast(next++));
    }
    board.Report(state);
}
BENCHMARK(BM_TapRaycast)->Apply(BoardSizes);

// A cast after every tile moved (a shuffle): the worst case for keeping placements current.
void BM_RaycastAfterEveryTileMoved(benchmark::State& state) {
    Board board(static_cast<int>(state.range(0)));
    board.Cast(0);
    std::size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t tile = 0; tile < board.tiles.size(); ++tile) {
            board.Nudge(tile, next);
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(board.Cast(next++));
    }
    board.Report(state);
}
BENCHMARK(BM_RaycastAfterEveryTileMoved)->Apply(BoardSizes);

// The bot's question for every free tile while an advert card covers the board: what UI element is
// on top at this point? A HUD of 200 elements under a full-screen card; 100 points asked a frame.
void BM_UIHitTestsOfAFrame(benchmark::State& state) {
    Engine::World world;
    for (const int order : {0, 10}) {
        Engine::GameObject& canvas = world.CreateUIObject(order == 0 ? "Hud" : "Card");
        canvas.AddComponent<Engine::Canvas>().SetSortingOrder(order);
        canvas.AddComponent<Engine::GraphicRaycaster>();
        const int elements = order == 0 ? 200 : 1;
        for (int i = 0; i < elements; ++i) {
            Engine::GameObject& element = world.CreateUIObject("Element", &canvas.GetTransform());
            element.GetRectTransform()->SetSizeDelta(order == 0 ? Engine::Vector2(60.0f)
                                                                : Engine::Vector2(1080, 1920));
            element.GetRectTransform()->SetAnchoredPosition(
                {static_cast<float>(i % 10 * 100 - 450), static_cast<float>(i / 10 * 90 - 900)});
            element.AddComponent<Engine::Image>();
        }
    }
    world.Tick(1.0f / 60.0f);
    const auto& events = world.Service<Engine::EventSystem>();
    for (auto _ : state) {
        world.Tick(1.0f / 60.0f);
        for (int point = 0; point < 100; ++point) {
            benchmark::DoNotOptimize(events.RaycastTopmost({static_cast<float>(point * 10), 900.0f}));
        }
    }
}
BENCHMARK(BM_UIHitTestsOfAFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
