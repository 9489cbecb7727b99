#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "platform/desktop/batch_order.h"

namespace {

using Desktop::BatchPiece;
using Desktop::PixelRect;

// A screen of buttons as the interface pass sees it: each button a panel, its rim, an icon and a
// label, side by side in rows, so every kind alternates with the others all over the screen.
std::vector<BatchPiece> Buttons(int count) {
    constexpr int kColumns = 4;
    constexpr int kSize = 120;
    std::vector<BatchPiece> pieces;
    for (int button = 0; button < count; ++button) {
        const int x = (button % kColumns) * (kSize + 20);
        const int y = (button / kColumns) * (kSize + 20);
        pieces.push_back({0, {x + 4, y + 4, kSize - 8, kSize - 8}});
        pieces.push_back({1, {x, y, kSize, kSize}});
        pieces.push_back({2, {x + 30, y + 20, 60, 60}});
        pieces.push_back({3 + static_cast<std::size_t>(button), {x + 20, y + 85, 80, 24}});
    }
    return pieces;
}

// The order is worked out for every region of every frame that changed, so its growth with the
// pieces on screen matters: 24 buttons is a level grid's screen.
void BM_BatchOrder(benchmark::State& state) {
    const std::vector<BatchPiece> pieces = Buttons(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Desktop::BatchOrder(pieces));
    }
    state.SetComplexityN(static_cast<benchmark::IterationCount>(pieces.size()));
}
BENCHMARK(BM_BatchOrder)->Arg(24)->Arg(100)->Arg(400)->Complexity();

}  // namespace
