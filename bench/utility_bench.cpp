// Digest and packing costs for archive-sized texts.
#include <benchmark/benchmark.h>

#include <string>

#include "framework/utility/ecryption.h"

namespace {

using OrventFramework::Utility::Ecryption;

// A saved-keys archive: JSON of keys and values, with Chinese text, of the given size.
std::string ArchiveText(std::size_t size) {
    std::string text = "{";
    // The size is checked before each entry is added, so the text ends at or just past the
    // requested bytes, by less than one entry.
    for (int key = 0; text.size() < size; ++key) {
        text +=
            "\"settings_Level" + std::to_string(key) + "\":\"已通关,星级=" + std::to_string(key % 4) + "\",";
    }
    // Each entry ends in a comma, so the last one is overwritten by the closing brace and the
    // length stays the same. This needs a size above 1, which guarantees at least one entry.
    text.back() = '}';
    return text;
}

void BM_Md5(benchmark::State& state) {
    const std::string text = ArchiveText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Ecryption::MD5HashString(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Md5)->Arg(1 << 10)->Arg(64 << 10);

void BM_GzipRoundTrip(benchmark::State& state) {
    const std::string text = ArchiveText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Ecryption::GzipDecrypt(Ecryption::GzipEncrypt(text)));
    }
    // The text counts once per iteration although it is both packed and unpacked, so the rate
    // describes the whole round trip in unpacked bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_GzipRoundTrip)->Arg(1 << 10)->Arg(64 << 10);

void BM_BrotliRoundTrip(benchmark::State& state) {
    const std::string text = ArchiveText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Ecryption::DecompressBrotliString(Ecryption::CompressBrotliString(text)));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_BrotliRoundTrip)->Arg(1 << 10)->Arg(64 << 10);

}  // namespace
